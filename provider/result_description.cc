#include "result_description.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>

#include "local_time.h"

namespace pondermill {

namespace {

constexpr std::array<std::string_view, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

std::chrono::sys_days DateOf(const CivilTime& time) { return std::chrono::year(time.year) / time.month / time.day; }

// The day's name as seen from today: the local dates, not 24-hour steps, which a change of
// the clocks would throw off.
std::string DayName(const CivilTime& day, const CivilTime& today)
{
    const std::chrono::sys_days date = DateOf(day);
    const auto daysAhead = (date - DateOf(today)).count();
    if (daysAhead < 0 || daysAhead > 7) {
        // An id kept past its week, as a desktop may hand back.
        char text[40];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
        return text;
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
    char clock[40];
    std::snprintf(clock, sizeof clock, " %02d:%02d:%02d", time->hour, time->minute, time->second);
    return (result.kind == ResultKind::SayingNow ? std::string("Now") : DayName(*time, *today)) + clock;
}

}  // namespace pondermill
