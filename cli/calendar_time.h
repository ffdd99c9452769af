#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pondermill {

// The seed that a dialog opened at a given second took, or why the text names no second.
struct ClockReading {
    std::optional<std::uint32_t> seed;
    std::int64_t seconds = 0;  // since 1970-01-01 00:00:00 UTC, before the reduction; set with seed
    std::string error;         // set when seed is empty
};

// Reads "@SECONDS" (since 1970-01-01 00:00:00 UTC, may be negative) or
// "YYYY-MM-DD HH:MM:SS", local time unless it ends in "Z" for UTC. The seconds are
// reduced modulo 2^32, as the dialog's 32-bit seed reduces its clock reading.
// A local time skipped by a daylight-saving change does not exist; one that occurs
// twice means its earlier occurrence.
ClockReading ParseCalendarTime(std::string_view text);

}  // namespace pondermill
