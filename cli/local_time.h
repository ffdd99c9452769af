#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "civil_time.h"

namespace pondermill {

// The fields that the local clock (TZ) shows at a second; none if the zone cannot tell.
std::optional<CivilTime> LocalCivilTime(std::int64_t seconds);

// "YYYY-MM-DD HH:MM:SS +hhmm" of a second in the local time zone, with the offset from
// UTC that tells apart the two seconds that a local time names where clocks go back.
std::string FormatLocalTime(std::int64_t seconds);
// The same, written into text, for a caller that formats many.
void FormatLocalTime(std::int64_t seconds, TimeText& text);

}  // namespace pondermill
