#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pondermill {

// A date and time of day on the proleptic Gregorian calendar, as written.
struct CivilTime {
    int year = 1970;
    int month = 1;   // 1 to 12
    int day = 1;     // 1 to the month's length
    int hour = 0;    // 0 to 23
    int minute = 0;  // 0 to 59
    int second = 0;  // 0 to 59: POSIX time has no leap seconds

    bool operator==(const CivilTime&) const = default;
};

// POSIX time counts every day as this many seconds.
constexpr std::int64_t kSecondsPerDay = 86'400;

// Pure calendar arithmetic on std::chrono's calendar, with no time zone database behind
// it, so that UTC is POSIX time whatever TZ says.
//
// The seconds since 1970-01-01 00:00:00 at which fields fall; none if a field is out
// of its range (February 30, 24:00:00) or the year is beyond std::chrono's -32767 to
// 32767.
std::optional<std::int64_t> SecondsOfCivilTime(const CivilTime& fields);
// The fields of a second, for years 0 to 9999; none outside them.
std::optional<CivilTime> CivilTimeOfSeconds(std::int64_t seconds);
// "YYYY-MM-DD HH:MM:SS".
std::string FormatCivilTime(const CivilTime& fields);

// The same, written into text, for a caller that formats many.
struct TimeText {
    char text[80];  // room for six ints of any value, their separators and a UTC offset
    std::size_t length = 0;

    std::string_view View() const { return {text, length}; }
};
void FormatCivilTime(const CivilTime& fields, TimeText& text);

}  // namespace pondermill
