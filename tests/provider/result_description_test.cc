#include "result_description.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "scoped_time_zone.h"

namespace pondermill {
namespace {

// Friday 2026-12-18 11:00:00 in Berlin (10:00 UTC).
constexpr std::int64_t kFridayMorning = 1797588000;
constexpr std::int64_t kHour = 3600;

struct DescriptionCase {
    SayingResult result;
    std::int64_t now;
    const char* description;
};

class DescribeResultTest : public testing::TestWithParam<DescriptionCase> {};

TEST_P(DescribeResultTest, TellsTheDayAndTimeInTheLocalZone)
{
    const CScopedTimeZone berlin("Europe/Berlin");
    const DescriptionCase& expected = GetParam();
    EXPECT_EQ(DescribeResult(expected.result, expected.now), expected.description);
}

constexpr auto At(std::int64_t second) { return static_cast<std::uint32_t>(second); }

INSTANTIATE_TEST_SUITE_P(
    Days, DescribeResultTest,
    testing::Values(
        DescriptionCase{{ResultKind::SayingNow, At(kFridayMorning)}, kFridayMorning, "Now 11:00:00"},
        DescriptionCase{{ResultKind::FoundSaying, At(kFridayMorning + 1)}, kFridayMorning, "Today 11:00:01"},
        DescriptionCase{
            {ResultKind::FoundSaying, At(kFridayMorning + 13 * kHour - 1)}, kFridayMorning, "Today 23:59:59"},
        DescriptionCase{
            {ResultKind::FoundSaying, At(kFridayMorning + 13 * kHour)}, kFridayMorning, "Tomorrow 00:00:00"},
        DescriptionCase{
            {ResultKind::FoundSaying, At(kFridayMorning + 46 * kHour + 1800)}, kFridayMorning, "Sunday 09:30:00"},
        DescriptionCase{{ResultKind::FoundSaying, At(kFridayMorning + 7 * 24 * kHour - 3 * kHour)},
                        kFridayMorning,
                        "Next Friday 08:00:00"},
        DescriptionCase{
            {ResultKind::FoundSaying, At(kFridayMorning - 24 * kHour)}, kFridayMorning, "2026-12-17 11:00:00"},
        // From Saturday noon in summer time to Sunday night in winter time: 36.5 hours on,
        // one local day.
        DescriptionCase{
            {ResultKind::FoundSaying, At(1792836000 + 36 * kHour + 1800)}, 1792836000, "Tomorrow 23:30:00"}));

}  // namespace
}  // namespace pondermill
