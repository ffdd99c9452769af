#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pondermill {

// The second a text names, or why it names none.
struct ClockReading {
    std::optional<std::int64_t> seconds;  // since 1970-01-01 00:00:00 UTC
    std::string error;                    // one line, set when seconds is empty
};

// Reads "@SECONDS" (since 1970-01-01 00:00:00 UTC, may be negative) or
// "YYYY-MM-DD HH:MM:SS", local time unless it ends in "Z" for UTC. UTC is POSIX time,
// without leap seconds, whatever TZ says. A local time skipped by a change of clocks
// does not exist; one that occurs twice means its earlier occurrence.
ClockReading ParseCalendarTime(std::string_view text);

// The seed that a dialog opened at a second took: its 32-bit seed keeps the clock
// reading modulo 2^32.
constexpr std::uint32_t SeedAt(std::int64_t seconds) { return static_cast<std::uint32_t>(seconds); }

}  // namespace pondermill
