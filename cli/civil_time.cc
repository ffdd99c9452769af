#include "civil_time.h"

#include <charconv>
#include <chrono>
#include <cstddef>

namespace pondermill {

namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

// The years that "YYYY" can write.
constexpr sys_days kFirstDay = std::chrono::year(0) / std::chrono::January / 1;
constexpr sys_days kLastDay = std::chrono::year(9999) / std::chrono::December / 31;

// std::chrono keeps a year in 16 bits and a month and a day in a byte each, cutting off
// what does not fit, so a field is checked to fit before it becomes one.
std::optional<year_month_day> DateOf(const CivilTime& fields)
{
    const bool fits = fields.year >= static_cast<int>(std::chrono::year::min()) &&
                      fields.year <= static_cast<int>(std::chrono::year::max()) && fields.month >= 1 &&
                      fields.month <= 12 && fields.day >= 1 && fields.day <= 31;
    if (!fits) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year(fields.year), std::chrono::month(static_cast<unsigned>(fields.month)),
                              std::chrono::day(static_cast<unsigned>(fields.day))};
    return date.ok() ? std::optional(date) : std::nullopt;
}

// Appends value in at least width digits, with leading zeros.
char* AppendPadded(char* out, char* end, int value, int width)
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

std::optional<std::int64_t> SecondsOfCivilTime(const CivilTime& fields)
{
    const std::optional<year_month_day> date = DateOf(fields);
    const bool timeInRange = fields.hour >= 0 && fields.hour <= 23 && fields.minute >= 0 && fields.minute <= 59 &&
                             fields.second >= 0 && fields.second <= 59;
    if (!date || !timeInRange) {
        return std::nullopt;
    }
    const std::chrono::sys_seconds time = sys_days(*date) + std::chrono::hours(fields.hour) +
                                          std::chrono::minutes(fields.minute) + std::chrono::seconds(fields.second);
    return time.time_since_epoch().count();
}

std::optional<CivilTime> CivilTimeOfSeconds(std::int64_t seconds)
{
    const std::chrono::sys_seconds time{std::chrono::seconds(seconds)};
    const sys_days day = std::chrono::floor<std::chrono::days>(time);
    if (day < kFirstDay || day > kLastDay) {
        return std::nullopt;
    }
    const year_month_day date(day);
    const std::chrono::hh_mm_ss timeOfDay(time - day);
    return CivilTime{static_cast<int>(date.year()),
                     static_cast<int>(static_cast<unsigned>(date.month())),
                     static_cast<int>(static_cast<unsigned>(date.day())),
                     static_cast<int>(timeOfDay.hours().count()),
                     static_cast<int>(timeOfDay.minutes().count()),
                     static_cast<int>(timeOfDay.seconds().count())};
}

// Without snprintf: a search formats a time for every second it finds.
void FormatCivilTime(const CivilTime& fields, TimeText& text)
{
    const int parts[] = {fields.year, fields.month, fields.day, fields.hour, fields.minute, fields.second};
    const char separators[] = "-- ::";
    char* out = text.text;
    char* const end = text.text + sizeof text.text;
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        out = AppendPadded(out, end, parts[i], i == 0 ? 4 : 2);
        if (i + 1 < std::size(parts)) {
            *out++ = separators[i];
        }
    }
    text.length = static_cast<std::size_t>(out - text.text);
}

std::string FormatCivilTime(const CivilTime& fields)
{
    TimeText text;
    FormatCivilTime(fields, text);
    return std::string(text.View());
}

}  // namespace pondermill
