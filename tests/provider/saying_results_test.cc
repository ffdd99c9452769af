#include "saying_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "saying_maker.h"
#include "text_helpers.h"

namespace pondermill {
namespace {

// Friday 2026-12-18 10:00:00 UTC.
constexpr std::int64_t kNow = 1797588000;
// The first second from kNow on whose saying holds "bitter lunatic": two months on.
constexpr std::int64_t kFirstBitterLunatic = 1802770212;

const CSayingResults& Results()
{
    static const CSayingResults results;
    return results;
}

Query Find(std::string text) { return {QueryKind::FindText, std::move(text)}; }

bool HoldsIgnoringCase(std::string saying, std::string text)
{
    const auto lower = [](std::string& bytes) {
        std::transform(bytes.begin(), bytes.end(), bytes.begin(), ToLowerAscii);
    };
    lower(saying);
    lower(text);
    return saying.find(text) != std::string::npos;
}

TEST(SayingResultsTest, KeywordGivesTheSayingOfThisSecond)
{
    EXPECT_EQ(Results().ResultFor({QueryKind::SayingNow, {}}, kNow), (SayingResult{ResultKind::SayingNow, kNow}));
    EXPECT_EQ(Results().ResultFor({}, kNow), std::nullopt);
}

TEST(SayingResultsTest, SearchGivesTheFirstSecondWhoseSayingHoldsTheText)
{
    for (const char* text : {"zebra", "ZEBRA", "the moon", "be bitter."}) {
        const std::optional<SayingResult> result = Results().ResultFor(Find(text), kNow);
        ASSERT_TRUE(result) << text;
        EXPECT_EQ(result->kind, ResultKind::FoundSaying);
        EXPECT_TRUE(HoldsIgnoringCase(Results().SayingAt(result->second), text)) << text;
        for (std::int64_t earlier = kNow; earlier < result->second; ++earlier) {
            ASSERT_FALSE(HoldsIgnoringCase(Results().SayingAt(static_cast<std::uint32_t>(earlier)), text))
                << text << " at " << earlier;
        }
    }
}

TEST(SayingResultsTest, SearchLooksOneWeekAhead)
{
    const std::int64_t lastStart = kFirstBitterLunatic - kSearchAheadSeconds + 1;
    EXPECT_EQ(Results().ResultFor(Find("bitter lunatic"), lastStart),
              (SayingResult{ResultKind::FoundSaying, kFirstBitterLunatic}));
    EXPECT_EQ(Results().ResultFor(Find("bitter lunatic"), lastStart - 1), std::nullopt);
    EXPECT_EQ(Results().ResultFor(Find("bitter lunatic"), kNow), std::nullopt);
}

TEST(SayingResultsTest, TextNoSayingHoldsGivesNothing)
{
    for (const std::string& text :
         {std::string("zebra1"),
          std::string("z\xc3\xa9"
                      "bra"),
          std::string("\xff\xfe"), std::string("wild\tzebra"), std::string(Results().LongestText() + 1, 'a')}) {
        EXPECT_EQ(Results().ResultFor(Find(text), kNow), std::nullopt) << text;
    }
}

TEST(SayingResultsTest, NowOutsideTheClockGivesNothing)
{
    constexpr std::int64_t kLast = std::numeric_limits<std::uint32_t>::max();
    EXPECT_EQ(Results().ResultFor({QueryKind::SayingNow, {}}, -1), std::nullopt);
    EXPECT_EQ(Results().ResultFor({QueryKind::SayingNow, {}}, kLast + 1), std::nullopt);
    // The week ahead is cut at the clock's end.
    const std::optional<SayingResult> atTheEnd = Results().ResultFor(Find("the"), kLast - 100);
    ASSERT_TRUE(atTheEnd);
    EXPECT_GE(atTheEnd->second, kLast - 100);
}

TEST(SayingResultsTest, SayingIsTheFirstOfAWindowOpenedThen)
{
    for (const std::uint32_t second : {0u, 1797588136u, 4294967295u}) {
        EXPECT_EQ(Results().SayingAt(second), CSayingMaker(second).MakeSaying()) << second;
    }
}

}  // namespace
}  // namespace pondermill
