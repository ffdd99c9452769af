#include "calendar_time.h"

#include <gtest/gtest.h>

#include "scoped_time_zone.h"

namespace pondermill {
namespace {

struct ReadableCase {
    const char* zone;
    const char* text;
    std::uint32_t seed;
};

struct UnreadableCase {
    const char* zone;
    const char* text;
};

// A zone far from UTC, to show that the @ and Z forms ignore TZ.
constexpr const char* kUnrelatedZone = "America/New_York";

TEST(CalendarTime, ReadsSecondsAndUtcTimesModulo2To32)
{
    for (const ReadableCase& c : {
             ReadableCase{kUnrelatedZone, "@0", 0},
             ReadableCase{kUnrelatedZone, "@1", 1},
             ReadableCase{kUnrelatedZone, "@4294967295", 4294967295u},
             ReadableCase{kUnrelatedZone, "@4294967296", 0},
             ReadableCase{kUnrelatedZone, "@4294967297", 1},
             ReadableCase{kUnrelatedZone, "@-1", 4294967295u},
             ReadableCase{kUnrelatedZone, "@0001", 1},
             ReadableCase{kUnrelatedZone, "1970-01-01 00:00:00Z", 0},
             ReadableCase{kUnrelatedZone, "1970-01-01 00:00:01Z", 1},
             ReadableCase{kUnrelatedZone, "1969-12-31 23:59:59Z", 4294967295u},
             ReadableCase{kUnrelatedZone, "2000-02-29 12:00:00Z", 951825600},
             ReadableCase{kUnrelatedZone, "2038-01-19 03:14:08Z", 2147483648u},
             ReadableCase{kUnrelatedZone, "2106-02-07 06:28:17Z", 1},
         }) {
        CScopedTimeZone zone(c.zone);
        const ClockReading reading = ParseCalendarTime(c.text);
        ASSERT_TRUE(reading.seed.has_value()) << c.text << ": " << reading.error;
        EXPECT_EQ(*reading.seed, c.seed) << c.text;
    }
}

TEST(CalendarTime, ReadsLocalTimesInTheZoneOfTz)
{
    for (const ReadableCase& c : {
             ReadableCase{"UTC", "1970-01-01 00:00:01", 1},
             ReadableCase{"Europe/Berlin", "1970-01-01 01:00:01", 1},
             ReadableCase{"Europe/Berlin", "2026-01-01 00:00:00", 1767222000},
             // The first second after the spring-forward gap.
             ReadableCase{"Europe/Berlin", "2026-03-29 03:00:00", 1774746000},
             // Folds: the earlier of the two seconds, still on summer time.
             ReadableCase{"Europe/Berlin", "2026-10-25 02:30:00", 1792888200},
             ReadableCase{"America/New_York", "2026-11-01 01:30:00", 1793511000},
             // Irish winter time is the one flagged as daylight saving.
             ReadableCase{"Europe/Dublin", "2026-07-01 12:00:00", 1782903600},
             ReadableCase{"Europe/Dublin", "2026-01-15 12:00:00", 1768478400},
             // Either side of the day that Samoa skipped when it crossed the date line.
             ReadableCase{"Pacific/Apia", "2011-12-29 12:00:00", 1325196000},
             ReadableCase{"Pacific/Apia", "2011-12-31 12:00:00", 1325282400},
         }) {
        CScopedTimeZone zone(c.zone);
        const ClockReading reading = ParseCalendarTime(c.text);
        ASSERT_TRUE(reading.seed.has_value()) << c.zone << " " << c.text << ": " << reading.error;
        EXPECT_EQ(*reading.seed, c.seed) << c.zone << " " << c.text;
    }
}

TEST(CalendarTime, RejectsTextsThatNameNoSecond)
{
    for (const UnreadableCase& c : {
             // Not of either form.
             UnreadableCase{"UTC", ""},
             UnreadableCase{"UTC", "@"},
             UnreadableCase{"UTC", "@-"},
             UnreadableCase{"UTC", "@abc"},
             UnreadableCase{"UTC", "@1.5"},
             UnreadableCase{"UTC", "@+1"},
             UnreadableCase{"UTC", "@ 1"},
             UnreadableCase{"UTC", "@0x10"},
             UnreadableCase{"UTC", "@9223372036854775808"},
             UnreadableCase{"UTC", "@99999999999999999999"},
             UnreadableCase{"UTC", "yesterday"},
             UnreadableCase{"UTC", "2026-01-01"},
             UnreadableCase{"UTC", "2026-1-01 00:00:00"},
             UnreadableCase{"UTC", "2026-01-01T00:00:00Z"},
             UnreadableCase{"UTC", "2026-01-01 00:00:00 Z"},
             UnreadableCase{"UTC", "2026-01-01 00:00:00ZZ"},
             UnreadableCase{"UTC", "2026-01-01 00:00:00z"},
             UnreadableCase{"UTC", " 2026-01-01 00:00:00"},
             UnreadableCase{"UTC", "2026-01-01 00:00:0a"},
             // Fields out of range, in UTC and in local time.
             UnreadableCase{"UTC", "2026-02-30 00:00:00Z"},
             UnreadableCase{"UTC", "2025-02-29 00:00:00Z"},
             UnreadableCase{"UTC", "2026-13-01 00:00:00Z"},
             UnreadableCase{"UTC", "2026-00-10 00:00:00Z"},
             UnreadableCase{"UTC", "2026-01-00 00:00:00Z"},
             UnreadableCase{"UTC", "2026-01-01 25:00:00Z"},
             UnreadableCase{"UTC", "2026-01-01 24:00:00Z"},
             UnreadableCase{"UTC", "2026-01-01 23:60:00Z"},
             UnreadableCase{"UTC", "2026-01-01 23:59:60Z"},
             UnreadableCase{"Europe/Berlin", "2026-02-30 00:00:00"},
             UnreadableCase{"Europe/Berlin", "2026-13-01 00:00:00"},
             UnreadableCase{"Europe/Berlin", "2026-01-01 25:00:00"},
             // Skipped by a change of clocks.
             UnreadableCase{"Europe/Berlin", "2026-03-29 02:00:00"},
             UnreadableCase{"Europe/Berlin", "2026-03-29 02:30:00"},
             UnreadableCase{"Europe/Berlin", "2026-03-29 02:59:59"},
             UnreadableCase{"America/New_York", "2026-03-08 02:30:00"},
             UnreadableCase{"Pacific/Apia", "2011-12-30 12:00:00"},
         }) {
        CScopedTimeZone zone(c.zone);
        const ClockReading reading = ParseCalendarTime(c.text);
        EXPECT_FALSE(reading.seed.has_value()) << c.zone << " '" << c.text << "' gave " << reading.seed.value_or(0);
        EXPECT_NE(reading.error.find(std::string("'") + c.text + "'"), std::string::npos)
            << "the message should quote the text: " << reading.error;
        EXPECT_EQ(reading.error.find('\n'), std::string::npos) << reading.error;
    }
}

}  // namespace
}  // namespace pondermill
