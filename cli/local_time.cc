#include "local_time.h"

#include <charconv>
#include <ctime>
#include <limits>

namespace pondermill {

namespace {

std::optional<std::tm> LocalFields(std::int64_t seconds)
{
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr || local.tm_year > std::numeric_limits<int>::max() - 1900) {
        return std::nullopt;
    }
    return local;
}

CivilTime CivilTimeOf(const std::tm& local)
{
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// " +hhmm", east of UTC positive; " +hhmmss" for the odd offset in seconds that some zones
// kept into the 1970s (Liberia's -00:44:30).
void AppendUtcOffset(long offset, TimeText& text)
{
    char* out = text.text + text.length;
    *out++ = ' ';
    *out++ = offset < 0 ? '-' : '+';
    const long magnitude = offset < 0 ? -offset : offset;
    const long parts[] = {magnitude / 3600, magnitude / 60 % 60, magnitude % 60};
    const std::size_t shown = parts[2] != 0 ? 3 : 2;
    for (std::size_t i = 0; i < shown; ++i) {
        *out++ = static_cast<char>('0' + parts[i] / 10 % 10);
        *out++ = static_cast<char>('0' + parts[i] % 10);
    }
    text.length = static_cast<std::size_t>(out - text.text);
}

}  // namespace

std::optional<CivilTime> LocalCivilTime(std::int64_t seconds)
{
    const std::optional<std::tm> local = LocalFields(seconds);
    return local ? std::optional(CivilTimeOf(*local)) : std::nullopt;
}

void FormatLocalTime(std::int64_t seconds, TimeText& text)
{
    const std::optional<std::tm> local = LocalFields(seconds);
    if (!local) {
        // Every second of the clock has a local time; a zone that cannot tell it shows the seconds.
        text.text[0] = '@';
        char* const end = std::to_chars(text.text + 1, text.text + sizeof text.text, seconds).ptr;
        text.length = static_cast<std::size_t>(end - text.text);
        return;
    }
    FormatCivilTime(CivilTimeOf(*local), text);
    AppendUtcOffset(local->tm_gmtoff, text);
}

std::string FormatLocalTime(std::int64_t seconds)
{
    TimeText text;
    FormatLocalTime(seconds, text);
    return std::string(text.View());
}

}  // namespace pondermill
