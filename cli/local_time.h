#pragma once

#include <cstdint>
#include <string>

namespace pondermill {

// "YYYY-MM-DD HH:MM:SS" of a second in the local time zone (TZ).
std::string FormatLocalTime(std::int64_t seconds);

}  // namespace pondermill
