#include "calendar_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "scoped_time_zone.h"

namespace pondermill {
namespace {

struct ReadableCase {
    const char* zone;
    const char* text;
    std::int64_t seconds;
};

struct UnreadableCase {
    const char* zone;
    const char* text;
};

void ExpectReads(const ReadableCase& c)
{
    CScopedTimeZone zone(c.zone);
    const ClockReading reading = ParseCalendarTime(c.text);
    ASSERT_TRUE(reading.seconds.has_value()) << c.zone << " " << c.text << ": " << reading.error;
    EXPECT_EQ(*reading.seconds, c.seconds) << c.zone << " " << c.text;
}

void ExpectRejects(const UnreadableCase& c)
{
    CScopedTimeZone zone(c.zone);
    const ClockReading reading = ParseCalendarTime(c.text);
    EXPECT_FALSE(reading.seconds.has_value()) << c.zone << " '" << c.text << "' gave " << reading.seconds.value_or(0);
    EXPECT_EQ(reading.error.find('\n'), std::string::npos) << reading.error;
    EXPECT_FALSE(reading.error.empty()) << c.text;
}

// Seconds and UTC times, read the same whatever TZ says.
void ExpectReadsSecondsAndUtcTimesIn(const char* zone)
{
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    for (const ReadableCase& c : {
             ReadableCase{zone, "@0", 0},
             ReadableCase{zone, "@1", 1},
             ReadableCase{zone, "@4294967297", 4294967297},
             ReadableCase{zone, "@-1", -1},
             ReadableCase{zone, "@-0", 0},
             ReadableCase{zone, "@0001", 1},
             ReadableCase{zone, "@9223372036854775807", kMax},
             ReadableCase{zone, "@-9223372036854775808", kMin},
             ReadableCase{zone, "1970-01-01 00:00:00Z", 0},
             ReadableCase{zone, "1969-12-31 23:59:59Z", -1},
             ReadableCase{zone, "2000-02-29 12:00:00Z", 951825600},
             ReadableCase{zone, "2020-01-01 00:00:00Z", 1577836800},
             ReadableCase{zone, "2038-01-19 03:14:08Z", 2147483648},
             ReadableCase{zone, "2106-02-07 06:28:17Z", 4294967297},
             ReadableCase{zone, "0000-01-01 00:00:00Z", -62167219200},
             ReadableCase{zone, "9999-12-31 23:59:59Z", 253402300799},
         }) {
        ExpectReads(c);
    }
}

TEST(CalendarTime, ReadsSecondsAndUtcTimesWhateverTheZone)
{
    // A zone far from UTC.
    ExpectReadsSecondsAndUtcTimesIn("America/New_York");
}

TEST(CalendarTime, ReadsLocalTimesInTheZoneOfTz)
{
    for (const ReadableCase& c : {
             ReadableCase{"UTC", "1970-01-01 00:00:01", 1},
             ReadableCase{"Europe/Berlin", "1970-01-01 01:00:01", 1},
             ReadableCase{"Europe/Berlin", "2026-01-01 00:00:00", 1767222000},
             // The first second after the spring-forward gap.
             ReadableCase{"Europe/Berlin", "2026-03-29 03:00:00", 1774746000},
             // Irish winter time is the one flagged as daylight saving.
             ReadableCase{"Europe/Dublin", "2026-07-01 12:00:00", 1782903600},
             ReadableCase{"Europe/Dublin", "2026-01-15 12:00:00", 1768478400},
             // Either side of the day that Samoa skipped when it crossed the date line.
             ReadableCase{"Pacific/Apia", "2011-12-29 12:00:00", 1325196000},
             ReadableCase{"Pacific/Apia", "2011-12-31 12:00:00", 1325282400},
         }) {
        ExpectReads(c);
    }
}

// Zones whose clocks count leap seconds come with tzdata-legacy since Debian 13, which a
// build may lack.
TEST(CalendarTime, ReadsTheLeapSecondsOfAClockThatCountsThem)
{
    if (!ZoneIsInstalled("right/UTC")) {
        GTEST_SKIP() << "no time zones that count leap seconds are installed (right/UTC)";
    }
    // UTC here is POSIX time.
    ExpectReadsSecondsAndUtcTimesIn("right/UTC");
    ExpectReadsSecondsAndUtcTimesIn("right/Europe/Berlin");
    for (const ReadableCase& c : {
             // A leap second, as a clock that counts them shows it, and the seconds around it.
             ReadableCase{"right/UTC", "2016-12-31 23:59:59", 1483228825},
             ReadableCase{"right/UTC", "2016-12-31 23:59:60", 1483228826},
             ReadableCase{"right/UTC", "2017-01-01 00:00:00", 1483228827},
             ReadableCase{"right/Europe/Berlin", "2017-01-01 00:59:60", 1483228826},
         }) {
        ExpectReads(c);
    }
    for (const UnreadableCase& c : {
             // A leap second in UTC, even where the zone's clock shows one; in local time
             // where no leap second was.
             UnreadableCase{"right/UTC", "2016-12-31 23:59:60Z"},
             UnreadableCase{"right/UTC", "2016-12-30 23:59:60"},
             UnreadableCase{"right/UTC", "2016-12-31 23:59:61"},
         }) {
        ExpectRejects(c);
    }
}

TEST(CalendarTime, ReadsATimeThatOccursTwiceAsItsEarlierOccurrence)
{
    for (const ReadableCase& c : {
             // Summer time ending: the two occurrences differ in the daylight-saving flag.
             ReadableCase{"Europe/Berlin", "2026-10-25 02:30:00", 1792888200},
             ReadableCase{"America/New_York", "2026-11-01 01:30:00", 1793511000},
             // A zone changing its standard offset: both occurrences are standard time.
             ReadableCase{"Europe/Simferopol", "2014-10-26 01:30:00", 1414272600},
             ReadableCase{"Europe/Moscow", "2014-10-26 01:30:00", 1414272600},
             ReadableCase{"Europe/Volgograd", "2020-12-27 01:30:00", 1609018200},
             ReadableCase{"America/Caracas", "2007-12-09 02:40:00", 1197182400},
             ReadableCase{"Asia/Pyongyang", "2015-08-14 23:45:00", 1439563500},
         }) {
        ExpectReads(c);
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
             UnreadableCase{"UTC", "@-9223372036854775809"},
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
             UnreadableCase{"UTC", "2026-01-01\n00:00:00"},
             // Fields out of range, in UTC and in local time.
             UnreadableCase{"UTC", "2026-02-30 00:00:00Z"},
             UnreadableCase{"UTC", "2025-02-29 00:00:00Z"},
             UnreadableCase{"UTC", "1900-02-29 00:00:00Z"},
             UnreadableCase{"UTC", "2026-13-01 00:00:00Z"},
             UnreadableCase{"UTC", "2026-00-10 00:00:00Z"},
             UnreadableCase{"UTC", "2026-01-00 00:00:00Z"},
             UnreadableCase{"UTC", "2026-01-01 25:00:00Z"},
             UnreadableCase{"UTC", "2026-01-01 24:00:00Z"},
             UnreadableCase{"UTC", "2026-01-01 23:60:00Z"},
             UnreadableCase{"UTC", "2026-01-01 23:59:60Z"},
             // A leap second in local time where the clock counts none.
             UnreadableCase{"UTC", "2016-12-31 23:59:60"},
             UnreadableCase{"Europe/Berlin", "2026-02-30 00:00:00"},
             UnreadableCase{"Europe/Berlin", "2026-13-01 00:00:00"},
             UnreadableCase{"Europe/Berlin", "2026-01-01 25:00:00"},
             // Skipped by a change of clocks, with and without a change of the daylight-saving flag.
             UnreadableCase{"Europe/Berlin", "2026-03-29 02:00:00"},
             UnreadableCase{"Europe/Berlin", "2026-03-29 02:30:00"},
             UnreadableCase{"Europe/Berlin", "2026-03-29 02:59:59"},
             UnreadableCase{"America/New_York", "2026-03-08 02:30:00"},
             UnreadableCase{"Pacific/Apia", "2011-12-30 12:00:00"},
             UnreadableCase{"America/Caracas", "2016-05-01 02:45:00"},
             UnreadableCase{"Asia/Pyongyang", "2018-05-04 23:45:00"},
             UnreadableCase{"Europe/Volgograd", "2018-10-28 02:30:00"},
         }) {
        ExpectRejects(c);
    }
}

TEST(CalendarTime, SaysWhatIsWrongWithTheText)
{
    struct Case {
        const char* text;
        const char* message;
    };
    CScopedTimeZone zone("Europe/Berlin");
    for (const Case& c : {
             Case{"@1x", "'@1x' is not a whole number of seconds after @"},
             Case{"@9223372036854775808",
                  "'@9223372036854775808' is out of range: @SECONDS goes from -9223372036854775808 to "
                  "9223372036854775807"},
             Case{"@-99999999999999999999",
                  "'@-99999999999999999999' is out of range: @SECONDS goes from -9223372036854775808 to "
                  "9223372036854775807"},
             Case{"noon", "'noon' is not a time of the form @SECONDS or YYYY-MM-DD HH:MM:SS (a trailing Z means UTC)"},
             Case{"2026-02-30 00:00:00Z", "'2026-02-30 00:00:00Z' does not exist in UTC"},
             Case{"2026-03-29 02:30:00", "'2026-03-29 02:30:00' does not exist in the local time zone"},
             Case{"1\n2", "'1\\n2' is not a time of the form @SECONDS or YYYY-MM-DD HH:MM:SS (a trailing Z means UTC)"},
         }) {
        EXPECT_EQ(ParseCalendarTime(c.text).error, c.message);
    }
}

TEST(CalendarTime, TheSeedIsTheSecondModulo2To32)
{
    EXPECT_EQ(SeedAt(0), 0u);
    EXPECT_EQ(SeedAt(4294967295), 4294967295u);
    EXPECT_EQ(SeedAt(4294967297), 1u);
    EXPECT_EQ(SeedAt(-1), 4294967295u);
    EXPECT_EQ(SeedAt(std::numeric_limits<std::int64_t>::min()), 0u);
}

}  // namespace
}  // namespace pondermill
