#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pondermill {

// "YYYY-MM-DD HH:MM:SS" of a second in the local time zone (TZ).
std::string FormatLocalTime(std::int64_t seconds);

// The same, written into text, for a caller that formats many.
struct LocalTimeText {
    char text[32];
    std::size_t length = 0;

    std::string_view View() const { return {text, length}; }
};
void FormatLocalTime(std::int64_t seconds, LocalTimeText& text);

}  // namespace pondermill
