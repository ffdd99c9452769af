#include "calendar_time.h"

#include <ctime>
#include <limits>

#include "decimal_number.h"

namespace pondermill {

namespace {

constexpr std::string_view kExpectedForms = "@SECONDS or YYYY-MM-DD HH:MM:SS (a trailing Z means UTC)";

std::optional<std::time_t> ParseEpochSeconds(std::string_view digits)
{
    const bool negative = digits.starts_with('-');
    if (negative) {
        digits.remove_prefix(1);
    }
    const std::optional<std::uint64_t> magnitude = ParseDecimal(digits);
    if (!magnitude || *magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::time_t>::max())) {
        return std::nullopt;
    }
    const auto seconds = static_cast<std::time_t>(*magnitude);
    return negative ? -seconds : seconds;
}

// Splits "YYYY-MM-DD HH:MM:SS" into its fields without judging whether they name a real second.
std::optional<std::tm> ParseFields(std::string_view text)
{
    constexpr std::string_view kPattern = "dddd-dd-dd dd:dd:dd";
    if (text.size() != kPattern.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool isDigit = text[i] >= '0' && text[i] <= '9';
        if (kPattern[i] == 'd' ? !isDigit : text[i] != kPattern[i]) {
            return std::nullopt;
        }
    }
    const auto number = [text](std::size_t position, std::size_t length) {
        return static_cast<int>(*ParseDecimal(text.substr(position, length)));
    };
    std::tm fields{};
    fields.tm_year = number(0, 4) - 1900;
    fields.tm_mon = number(5, 2) - 1;
    fields.tm_mday = number(8, 2);
    fields.tm_hour = number(11, 2);
    fields.tm_min = number(14, 2);
    fields.tm_sec = number(17, 2);
    return fields;
}

bool SameFields(const std::tm& a, const std::tm& b)
{
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday && a.tm_hour == b.tm_hour &&
           a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

// timegm and mktime quietly normalise out-of-range fields (Feb 30 becomes Mar 2), so a
// time exists only if converting back gives the very fields that went in.
std::optional<std::time_t> UtcSeconds(const std::tm& fields)
{
    std::tm normalised = fields;
    const std::time_t seconds = timegm(&normalised);
    std::tm back{};
    if (gmtime_r(&seconds, &back) == nullptr || !SameFields(fields, back)) {
        return std::nullopt;
    }
    return seconds;
}

// In a daylight-saving fold the same fields name two seconds, one with each DST flag;
// asking mktime for both finds both, and the earlier wins.
std::optional<std::time_t> LocalSeconds(const std::tm& fields)
{
    std::optional<std::time_t> earliest;
    for (const int isDaylightSaving : {1, 0}) {
        std::tm normalised = fields;
        normalised.tm_isdst = isDaylightSaving;
        const std::time_t seconds = std::mktime(&normalised);
        std::tm back{};
        if (localtime_r(&seconds, &back) != nullptr && SameFields(fields, back) && (!earliest || seconds < *earliest)) {
            earliest = seconds;
        }
    }
    return earliest;
}

ClockReading Failure(std::string_view text, std::string_view problem)
{
    std::string message = "'";
    message.append(text).append("' ").append(problem);
    return {std::nullopt, 0, message};
}

}  // namespace

ClockReading ParseCalendarTime(std::string_view text)
{
    if (text.starts_with('@')) {
        const std::optional<std::time_t> seconds = ParseEpochSeconds(text.substr(1));
        if (!seconds) {
            return Failure(text, "is not a whole number of seconds after @");
        }
        return {static_cast<std::uint32_t>(*seconds), *seconds, {}};
    }
    const bool isUtc = text.ends_with('Z');
    const std::optional<std::tm> fields = ParseFields(isUtc ? text.substr(0, text.size() - 1) : text);
    if (!fields) {
        return Failure(text, "is not a time of the form " + std::string(kExpectedForms));
    }
    const std::optional<std::time_t> seconds = isUtc ? UtcSeconds(*fields) : LocalSeconds(*fields);
    if (!seconds) {
        return Failure(text, isUtc ? "does not exist in UTC" : "does not exist in the local time zone");
    }
    return {static_cast<std::uint32_t>(*seconds), *seconds, {}};
}

}  // namespace pondermill
