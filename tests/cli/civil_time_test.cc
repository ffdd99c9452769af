#include "civil_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace pondermill {
namespace {

TEST(CivilTime, ConvertsBothWaysAcrossTheCalendar)
{
    struct Case {
        CivilTime fields;
        std::int64_t seconds;
        const char* text;
    };
    for (const Case& c : {
             Case{{1970, 1, 1, 0, 0, 0}, 0, "1970-01-01 00:00:00"},
             Case{{1969, 12, 31, 23, 59, 59}, -1, "1969-12-31 23:59:59"},
             Case{{2000, 2, 29, 12, 0, 0}, 951825600, "2000-02-29 12:00:00"},
             Case{{2000, 3, 1, 0, 0, 0}, 951868800, "2000-03-01 00:00:00"},
             Case{{2024, 12, 31, 23, 59, 59}, 1735689599, "2024-12-31 23:59:59"},
             Case{{2106, 2, 7, 6, 28, 15}, 4294967295, "2106-02-07 06:28:15"},
             Case{{1600, 2, 29, 0, 0, 0}, -11670998400, "1600-02-29 00:00:00"},
             Case{{0, 1, 1, 0, 0, 0}, -62167219200, "0000-01-01 00:00:00"},
             Case{{9999, 12, 31, 23, 59, 59}, 253402300799, "9999-12-31 23:59:59"},
         }) {
        EXPECT_EQ(SecondsOfCivilTime(c.fields), c.seconds) << c.text;
        EXPECT_EQ(CivilTimeOfSeconds(c.seconds), c.fields) << c.text;
        EXPECT_EQ(FormatCivilTime(c.fields), c.text);
    }
}

TEST(CivilTime, RefusesFieldsOutOfRange)
{
    for (const CivilTime& fields : {
             CivilTime{2025, 2, 29, 0, 0, 0},
             CivilTime{1900, 2, 29, 0, 0, 0},
             CivilTime{2026, 4, 31, 0, 0, 0},
             CivilTime{2026, 0, 1, 0, 0, 0},
             CivilTime{2026, 13, 1, 0, 0, 0},
             CivilTime{2026, 1, 0, 0, 0, 0},
             CivilTime{2026, 1, 1, 24, 0, 0},
             CivilTime{2026, 1, 1, 0, 60, 0},
             CivilTime{2026, 1, 1, 0, 0, 60},
             CivilTime{2026, 1, 1, -1, 0, 0},
             // Each would pass for a real date if cut to the byte or 16 bits it is kept in.
             CivilTime{2026, 257, 1, 0, 0, 0},
             CivilTime{2026, 1, 257, 0, 0, 0},
             CivilTime{65'536 + 2026, 1, 1, 0, 0, 0},
         }) {
        EXPECT_FALSE(SecondsOfCivilTime(fields).has_value()) << FormatCivilTime(fields);
    }
}

TEST(CivilTime, GivesFieldsOnlyForYearsOfFourDigits)
{
    EXPECT_FALSE(CivilTimeOfSeconds(-62167219201).has_value());
    EXPECT_FALSE(CivilTimeOfSeconds(253402300800).has_value());
    EXPECT_FALSE(CivilTimeOfSeconds(std::numeric_limits<std::int64_t>::min()).has_value());
    EXPECT_FALSE(CivilTimeOfSeconds(std::numeric_limits<std::int64_t>::max()).has_value());
}

}  // namespace
}  // namespace pondermill
