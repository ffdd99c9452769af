#include "civil_time.h"

#include <charconv>

namespace pondermill {

namespace {

constexpr int kLastYear = 9999;

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month)
{
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to a date, and back: the era arithmetic that counts 400-year
// cycles of 146,097 days from a year that starts in March, so that the leap day ends it.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day)
{
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468;
}

void CivilFromDays(std::int64_t days, CivilTime& fields)
{
    days += 719'468;
    const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
    const std::int64_t dayOfEra = days - era * 146'097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    fields.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    fields.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    fields.year = static_cast<int>(yearOfEra + era * 400 + (fields.month <= 2));
}

std::int64_t FloorDivide(std::int64_t dividend, std::int64_t divisor)
{
    const std::int64_t quotient = dividend / divisor;
    return quotient - (dividend % divisor < 0);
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
    const bool inRange = fields.month >= 1 && fields.month <= 12 && fields.day >= 1 &&
                         fields.day <= DaysInMonth(fields.year, fields.month) && fields.hour >= 0 &&
                         fields.hour <= 23 && fields.minute >= 0 && fields.minute <= 59 && fields.second >= 0 &&
                         fields.second <= 59;
    if (!inRange) {
        return std::nullopt;
    }
    return DaysFromCivil(fields.year, fields.month, fields.day) * kSecondsPerDay + fields.hour * 3600 +
           fields.minute * 60 + fields.second;
}

std::optional<CivilTime> CivilTimeOfSeconds(std::int64_t seconds)
{
    const std::int64_t days = FloorDivide(seconds, kSecondsPerDay);
    if (days < DaysFromCivil(0, 1, 1) || days > DaysFromCivil(kLastYear, 12, 31)) {
        return std::nullopt;
    }
    const auto secondOfDay = static_cast<int>(seconds - days * kSecondsPerDay);
    CivilTime fields;
    CivilFromDays(days, fields);
    fields.hour = secondOfDay / 3600;
    fields.minute = secondOfDay / 60 % 60;
    fields.second = secondOfDay % 60;
    return fields;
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
