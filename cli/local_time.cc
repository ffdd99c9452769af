#include "local_time.h"

#include <charconv>
#include <ctime>
#include <limits>

namespace pondermill {

std::optional<CivilTime> LocalCivilTime(std::int64_t seconds)
{
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr || local.tm_year > std::numeric_limits<int>::max() - 1900) {
        return std::nullopt;
    }
    return CivilTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void FormatLocalTime(std::int64_t seconds, TimeText& text)
{
    const std::optional<CivilTime> fields = LocalCivilTime(seconds);
    if (!fields) {
        // Every second of the clock has a local time; a zone that cannot tell it shows the seconds.
        text.text[0] = '@';
        char* const end = std::to_chars(text.text + 1, text.text + sizeof text.text, seconds).ptr;
        text.length = static_cast<std::size_t>(end - text.text);
        return;
    }
    FormatCivilTime(*fields, text);
}

std::string FormatLocalTime(std::int64_t seconds)
{
    TimeText text;
    FormatLocalTime(seconds, text);
    return std::string(text.View());
}

}  // namespace pondermill
