#include "result_description.h"

#include <array>
#include <chrono>
#include <optional>
#include <string_view>

#include "civil_time.h"
#include "local_time.h"

namespace pondermill {

namespace {

constexpr std::array<std::string_view, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

std::chrono::sys_days DateOf(const CivilTime& time) { return std::chrono::year(time.year) / time.month / time.day; }

// The day's name as seen from today: the local dates, not 24-hour steps, which a change of
// the clocks would throw off. Outside the week, the date as written.
std::string DayName(const CivilTime& day, const CivilTime& today, std::string_view writtenDate)
{
    const std::chrono::sys_days date = DateOf(day);
    const auto daysAhead = (date - DateOf(today)).count();
    if (daysAhead < 0 || daysAhead > 7) {
        // An id kept past its week, as a desktop may hand back.
        return std::string(writtenDate);
    }
    const std::string_view weekday = kWeekdays[std::chrono::weekday(date).c_encoding()];
    switch (daysAhead) {
    case 0:
        return "Today";
    case 1:
        return "Tomorrow";
    case 7:
        return "Next " + std::string(weekday);
    default:
        return std::string(weekday);
    }
}

}  // namespace

std::string DescribeResult(const SayingResult& result, std::int64_t now)
{
    const std::optional<CivilTime> time = LocalCivilTime(result.second);
    const std::optional<CivilTime> today = LocalCivilTime(now);
    if (!time || !today) {
        // A zone that cannot tell the local time: the second as pondermill-say takes it.
        std::string seconds(1, '@');
        seconds += std::to_string(result.second);
        return seconds;
    }
    // "YYYY-MM-DD HH:MM:SS", as pondermill-say writes it: the day, then the clock.
    const std::string written = FormatCivilTime(*time);
    const std::string_view date = std::string_view(written).substr(0, written.find(' '));
    std::string description = result.kind == ResultKind::SayingNow ? "Now" : DayName(*time, *today, date);
    description += std::string_view(written).substr(date.size());
    return description;
}

}  // namespace pondermill
