#pragma once

#include <cstdint>
#include <string>

#include "saying_results.h"

namespace pondermill {

// When a result's window would open, in the local time zone (TZ), as the desktop shows it
// under the saying: "Now 14:03:12", and for a found saying "Today 14:03:12",
// "Tomorrow 14:03:12", the weekday within the week ("Sunday 14:03:12") and "Next Friday"
// for the day a week from today, and the date outside that week. now is the second the description is made in. English
// only: the program has no translations.
std::string DescribeResult(const SayingResult& result, std::int64_t now);

}  // namespace pondermill
