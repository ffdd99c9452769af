#include "local_time.h"

#include <charconv>
#include <ctime>

namespace pondermill {

namespace {

// Appends value in at least width digits, with leading zeros.
char* AppendPadded(char* out, char* end, long value, int width)
{
    const std::to_chars_result result = std::to_chars(out, end, value);
    const int digits = static_cast<int>(result.ptr - out);
    if (digits >= width) {
        return result.ptr;
    }
    // Shift right and fill the front with zeros.
    const int zeros = width - digits;
    for (int i = digits - 1; i >= 0; --i) {
        out[i + zeros] = out[i];
    }
    for (int i = 0; i < zeros; ++i) {
        out[i] = '0';
    }
    return out + width;
}

}  // namespace

void FormatLocalTime(std::int64_t seconds, LocalTimeText& text)
{
    const auto time = static_cast<std::time_t>(seconds);
    std::tm fields{};
    char* out = text.text;
    char* const end = text.text + sizeof text.text;
    if (localtime_r(&time, &fields) == nullptr) {
        // Every second of the clock has a local time; a zone that cannot tell it shows the seconds.
        *out++ = '@';
        text.length = static_cast<std::size_t>(std::to_chars(out, end, seconds).ptr - text.text);
        return;
    }
    const long parts[] = {fields.tm_year + 1900L, fields.tm_mon + 1L, fields.tm_mday,
                          fields.tm_hour,         fields.tm_min,      fields.tm_sec};
    const char separators[] = "-- ::";
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        out = AppendPadded(out, end, parts[i], i == 0 ? 4 : 2);
        if (i + 1 < std::size(parts)) {
            *out++ = separators[i];
        }
    }
    text.length = static_cast<std::size_t>(out - text.text);
}

std::string FormatLocalTime(std::int64_t seconds)
{
    LocalTimeText text;
    FormatLocalTime(seconds, text);
    return std::string(text.View());
}

}  // namespace pondermill
