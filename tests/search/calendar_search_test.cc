#include "calendar_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hit_collector.h"
#include "saying_maker.h"
#include "text_automaton.h"

namespace pondermill {
namespace {

#ifdef NDEBUG
constexpr std::uint32_t kPlainLoopSeeds = 200'000;
#else
constexpr std::uint32_t kPlainLoopSeeds = 10'000;
#endif

const CCalendarSearch& Search()
{
    static const CCalendarSearch search;
    return search;
}

const std::atomic<bool> g_notCancelled{false};

// What a search must find: a plain loop over the range with the saying maker itself.
template <class Matches>
std::vector<std::uint32_t> PlainLoop(SeedRange range, Matches matches)
{
    std::vector<std::uint32_t> seeds;
    for (std::uint64_t seed = range.first; seed <= range.last; ++seed) {
        if (matches(CSayingMaker(static_cast<std::uint32_t>(seed)).MakeSaying())) {
            seeds.push_back(static_cast<std::uint32_t>(seed));
        }
    }
    return seeds;
}

std::vector<std::uint32_t> Find(std::string_view text, SeedRange range)
{
    CHitCollector collector;
    Search().Find(text, range, collector, g_notCancelled);
    return collector.hits;
}

std::vector<std::uint32_t> Whence(std::string_view saying, SeedRange range = {})
{
    CHitCollector collector;
    Search().Whence(saying, range, collector, g_notCancelled);
    return collector.hits;
}

TEST(CalendarSearch, FindGivesWhatAPlainLoopFinds)
{
    const SeedRange range{1'700'000'000, 1'700'000'000 + kPlainLoopSeeds - 1};
    for (const std::string_view text : {"love", "LOVE", "the cat", "is not.", "t.", ".", "An ", "similar.", "zq"}) {
        const std::string lowered = LoweredAscii(text);
        const auto expected = PlainLoop(
            range, [&](const std::string& saying) { return LoweredAscii(saying).find(lowered) != std::string::npos; });
        EXPECT_EQ(Find(text, range), expected) << text;
    }
}

// Find never composes a saying and skips the templates that cannot hold the text; it must
// still find exactly the sayings that hold it. Texts cut from real sayings, and near
// misses, at every kind of place.
TEST(CalendarSearch, FindDropsOnlySayingsWithoutTheText)
{
    const CFullLists lists;
    std::vector<std::string> texts = {"t.zq", "e zq", "xylophone", "zebra", "the c", "a zebra", "n e", "s.  a"};
    SayingBuffer buffer;
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        const std::string saying(MakeFirstSaying(lists, seed * 7919, buffer).text);
        const std::size_t length = 1 + seed % 9;
        const std::size_t start = (seed * 31) % (saying.size() - length + 1);
        texts.push_back(saying.substr(start, length));
        texts.push_back(saying.substr(start, length) + "q");
    }
    const SeedRange range{3'000'000'000u, 3'000'000'000u + kPlainLoopSeeds - 1};
    for (const std::string& text : texts) {
        const std::string lowered = LoweredAscii(text);
        std::vector<std::uint32_t> expected;
        for (std::uint32_t seed = range.first; seed <= range.last; ++seed) {
            if (LoweredAscii(MakeFirstSaying(lists, seed, buffer).text).find(lowered) != std::string::npos) {
                expected.push_back(seed);
            }
        }
        EXPECT_EQ(Find(text, range), expected) << "'" << text << "'";
    }
}

TEST(CalendarSearch, FindAnswersATextNoTemplateCanHoldForTheWholeRange)
{
    CHitCollector collector;
    EXPECT_EQ(Search().Find("t.zq", {}, collector, g_notCancelled), ScanEnd::Finished);
    EXPECT_TRUE(collector.hits.empty());
    EXPECT_EQ(collector.last.seedsDone, std::uint64_t{1} << 32);
    EXPECT_EQ(collector.last.reached, 0xffffffffu);
}

TEST(CalendarSearch, WhenceGivesWhatAPlainLoopFinds)
{
    // A template that draws once makes the same saying many times: one of them is in range.
    const std::string frequent = "Often we are the mouse; rarely are we the cat.";
    const std::uint32_t start = Whence(frequent, {4'000'000'000u, 0xffffffffu}).at(0) - kPlainLoopSeeds / 2;
    const SeedRange range{start, start + kPlainLoopSeeds - 1};
    const std::string composed = CSayingMaker(range.first + 17).MakeSaying();
    // A canned saying, which a body too long for the window leads to.
    const std::string canned = CSayingMaker(50).MakeSaying();
    for (const std::string& saying : {composed, canned, frequent}) {
        const auto expected = PlainLoop(range, [&](const std::string& made) { return made == saying; });
        EXPECT_FALSE(expected.empty()) << saying;
        EXPECT_EQ(Whence(saying, range), expected) << saying;
        EXPECT_EQ(Whence(saying.substr(0, saying.size() - 1), range), expected) << "without its period: " << saying;
    }
}

TEST(CalendarSearch, WhenceFindsKnownSecondsAndTheirTwinsOverTheWholeClock)
{
    for (const std::uint32_t second : {1u, 66u, 1'765'432'100u, 4'294'967'295u}) {
        const std::string saying = CSayingMaker(second).MakeSaying();
        const std::vector<std::uint32_t> hits = Whence(saying);
        const std::uint32_t twin = second ^ 0x80000000u;
        EXPECT_TRUE(std::binary_search(hits.begin(), hits.end(), second)) << saying;
        EXPECT_TRUE(std::binary_search(hits.begin(), hits.end(), twin)) << saying;
        EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end()));
        for (const std::uint32_t hit : hits) {
            ASSERT_EQ(CSayingMaker(hit).MakeSaying(), saying) << hit;
        }
    }
}

TEST(CalendarSearch, WhenceForgivesOnlyTheClosingPeriod)
{
    const std::string saying = CSayingMaker(1).MakeSaying();
    ASSERT_EQ(saying, "It is courageous when an urchin is thought of.");
    EXPECT_FALSE(Whence("It is courageous when an urchin is thought of").empty());
    for (const std::string_view altered :
         {"it is courageous when an urchin is thought of.", "It is courageous when an urchin is thought of..",
          "It is courageous when an urchin is thought of. ", " It is courageous when an urchin is thought of.",
          "It is courageous when"}) {
        EXPECT_TRUE(Whence(altered).empty()) << altered;
    }
}

}  // namespace
}  // namespace pondermill
