#include "calendar_time.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

#include "civil_time.h"
#include "decimal_number.h"
#include "local_time.h"
#include "quoted_text.h"

namespace pondermill {

namespace {

constexpr std::string_view kExpectedForms = "@SECONDS or YYYY-MM-DD HH:MM:SS (a trailing Z means UTC)";

ClockReading Failure(std::string_view text, std::string_view problem)
{
    return {std::nullopt, Quoted(text) + " " + std::string(problem)};
}

ClockReading ReadEpochSeconds(std::string_view text)
{
    std::string_view digits = text.substr(1);
    const bool negative = digits.starts_with('-');
    if (negative) {
        digits.remove_prefix(1);
    }
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return Failure(text, "is not a whole number of seconds after @");
    }
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const std::optional<std::uint64_t> magnitude = ParseDecimal(digits);
    if (!magnitude || *magnitude > kLargest + (negative ? 1 : 0)) {
        return Failure(text, "is out of range: @SECONDS goes from " +
                                 std::to_string(std::numeric_limits<std::int64_t>::min()) + " to " +
                                 std::to_string(kLargest));
    }
    // Negated as unsigned, so that 2^63 becomes -2^63 without overflowing.
    return {static_cast<std::int64_t>(negative ? 0 - *magnitude : *magnitude), {}};
}

// Splits "YYYY-MM-DD HH:MM:SS" into its fields without judging whether they name a real second.
std::optional<CivilTime> ParseFields(std::string_view text)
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
    return CivilTime{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2)};
}

// How far the local clock is ahead of UTC at a second, as the clock shows it (so
// counting leap seconds under the right/ zones). None on a leap second itself.
std::optional<std::int64_t> LocalOffset(std::int64_t seconds)
{
    const std::optional<CivilTime> fields = LocalCivilTime(seconds);
    const std::optional<std::int64_t> shown = fields ? SecondsOfCivilTime(*fields) : std::nullopt;
    if (!shown) {
        return std::nullopt;
    }
    return *shown - seconds;
}

// A second shows these fields exactly when the zone's offset at that second carries
// UTC to them. Every offset that can do so is in force within a day of the fields read
// as UTC, so the offsets a day either side, and any in force at a second tried on the
// way, are all the candidates: no reliance on the daylight-saving flag, which is the
// same on both sides when a zone changes its standard offset. The earliest match wins.
std::optional<std::int64_t> LocalSeconds(const CivilTime& fields, std::int64_t asIfUtc)
{
    constexpr std::size_t kMostOffsetsTried = 8;
    std::vector<std::int64_t> offsets;
    const auto consider = [&offsets](std::int64_t second) {
        const std::optional<std::int64_t> offset = LocalOffset(second);
        if (offset && std::find(offsets.begin(), offsets.end(), *offset) == offsets.end()) {
            offsets.push_back(*offset);
        }
    };
    consider(asIfUtc - kSecondsPerDay);
    consider(asIfUtc + kSecondsPerDay);
    std::optional<std::int64_t> earliest;
    for (std::size_t i = 0; i < offsets.size() && i < kMostOffsetsTried; ++i) {
        const std::int64_t candidate = asIfUtc - offsets[i];
        if (LocalCivilTime(candidate) == fields) {
            earliest = std::min(candidate, earliest.value_or(candidate));
        } else {
            consider(candidate);
        }
    }
    return earliest;
}

// The fields read as UTC. A local clock that counts leap seconds (the right/ zones)
// shows HH:MM:60, and prints it for a search's hit: read as the second after HH:MM:59,
// which only such a clock can show. UTC as the clock counts it has no leap seconds.
std::optional<std::int64_t> SecondsAsIfUtc(const CivilTime& fields, bool isUtc)
{
    if (fields.second != 60 || isUtc) {
        return SecondsOfCivilTime(fields);
    }
    CivilTime before = fields;
    before.second = 59;
    const std::optional<std::int64_t> secondBefore = SecondsOfCivilTime(before);
    return secondBefore ? std::optional<std::int64_t>(*secondBefore + 1) : std::nullopt;
}

}  // namespace

ClockReading ParseCalendarTime(std::string_view text)
{
    if (text.starts_with('@')) {
        return ReadEpochSeconds(text);
    }
    const bool isUtc = text.ends_with('Z');
    const std::optional<CivilTime> fields = ParseFields(isUtc ? text.substr(0, text.size() - 1) : text);
    if (!fields) {
        return Failure(text, "is not a time of the form " + std::string(kExpectedForms));
    }
    const std::optional<std::int64_t> asIfUtc = SecondsAsIfUtc(*fields, isUtc);
    const std::optional<std::int64_t> seconds = !asIfUtc ? std::nullopt
                                                : isUtc  ? asIfUtc
                                                         : LocalSeconds(*fields, *asIfUtc);
    if (!seconds) {
        return Failure(text, isUtc ? "does not exist in UTC" : "does not exist in the local time zone");
    }
    return {*seconds, {}};
}

}  // namespace pondermill
