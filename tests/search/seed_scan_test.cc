#include "seed_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <vector>

#include "hit_collector.h"

namespace pondermill {
namespace {

// The seeds from first to last whose low 31 bits are a multiple of period, listed without
// trying each seed.
void AppendMultiples(std::uint64_t first, std::uint64_t last, std::uint32_t period, std::vector<std::uint32_t>& seeds)
{
    for (std::uint64_t half = 0; half < 2 * kTwinDistance; half += kTwinDistance) {
        const std::uint64_t from = std::max(first, half);
        const std::uint64_t to = std::min(last, half + kTwinDistance - 1);
        for (std::uint64_t seed = half + (from - half + period - 1) / period * period; from <= to && seed <= to;
             seed += period) {
            seeds.push_back(static_cast<std::uint32_t>(seed));
        }
    }
}

// Matches the seeds whose low 31 bits are a multiple of period, as a saying's test would
// twins alike; counts the seeds it was asked about.
class CEveryNth {
public:
    explicit CEveryNth(std::uint32_t period) : m_period(period) {}

    SeedMatcher Matcher()
    {
        return [this](std::uint32_t first, std::uint32_t count, std::vector<std::uint32_t>& hits) {
            seedsTried += count;
            AppendMultiples(first, std::uint64_t{first} + count - 1, m_period, hits);
        };
    }

    std::vector<std::uint32_t> Expected(SeedRange range) const
    {
        std::vector<std::uint32_t> expected;
        AppendMultiples(range.first, range.last, m_period, expected);
        return expected;
    }

    std::atomic<std::uint64_t> seedsTried = 0;

private:
    std::uint32_t m_period;
};

std::atomic<bool> g_notCancelled{false};

TEST(SeedScan, HandsOverEveryHitInTimeOrderWhateverTheThreads)
{
    const SeedRange range{1'000'000, 5'000'000};
    for (const unsigned threads : {1u, 2u, 3u, 7u}) {
        CEveryNth everyNth(9973);
        CHitCollector collector;
        EXPECT_EQ(ScanSeeds(range, everyNth.Matcher(), collector, g_notCancelled, {threads}), ScanEnd::Finished);
        EXPECT_EQ(collector.hits, everyNth.Expected(range)) << threads << " threads";
        EXPECT_EQ(collector.last.seedsDone, collector.last.seedsTotal);
        EXPECT_EQ(collector.last.reached, range.last);
    }
}

TEST(SeedScan, TriesTheFirstPartOfALongRangeOnlyOnce)
{
    // Longer than 2^31 seeds: the hits after the first 2^31 are the twins of earlier ones.
    const SeedRange range{100, 0xfffffff0u};
    CEveryNth everyNth(1'000'003);
    CHitCollector collector;
    EXPECT_EQ(ScanSeeds(range, everyNth.Matcher(), collector, g_notCancelled), ScanEnd::Finished);
    EXPECT_EQ(collector.hits, everyNth.Expected(range));
    EXPECT_EQ(everyNth.seedsTried, kTwinDistance);
    EXPECT_EQ(collector.last.seedsDone, collector.last.seedsTotal);
}

TEST(SeedScan, TriesTheTwinsAgainWhenTooManyHitsToRemember)
{
    // Over four million hits in the first 2^31 seeds: more than are remembered.
    const SeedRange range{0, 0xffffffffu};
    CEveryNth everyNth(500);
    CHitCollector collector;
    EXPECT_EQ(ScanSeeds(range, everyNth.Matcher(), collector, g_notCancelled), ScanEnd::Finished);
    EXPECT_EQ(collector.hits, everyNth.Expected(range));
    EXPECT_GT(everyNth.seedsTried, kTwinDistance);
    EXPECT_LT(everyNth.seedsTried, 2 * kTwinDistance);
}

TEST(SeedScan, StopsAtTheMostHitsOrWhenTheListenerSaysSo)
{
    const SeedRange range{0, 0xffffffffu};
    CEveryNth everyNth(1000);
    CHitCollector collector;
    ScanSettings settings;
    settings.mostHits = 5;
    EXPECT_EQ(ScanSeeds(range, everyNth.Matcher(), collector, g_notCancelled, settings), ScanEnd::Stopped);
    EXPECT_EQ(collector.hits, (std::vector<std::uint32_t>{0, 1000, 2000, 3000, 4000}));

    CHitCollector stopping(3);
    EXPECT_EQ(ScanSeeds(range, everyNth.Matcher(), stopping, g_notCancelled), ScanEnd::Stopped);
    EXPECT_EQ(stopping.hits, (std::vector<std::uint32_t>{0, 1000, 2000}));
}

TEST(SeedScan, CoversASingleSeedAndTheEndOfTheClock)
{
    CEveryNth everyNth(1);
    for (const SeedRange range :
         {SeedRange{7, 7}, SeedRange{0xffffffffu, 0xffffffffu}, SeedRange{0xfffffff0u, 0xffffffffu}}) {
        CHitCollector collector;
        EXPECT_EQ(ScanSeeds(range, everyNth.Matcher(), collector, g_notCancelled), ScanEnd::Finished);
        EXPECT_EQ(collector.hits, everyNth.Expected(range));
    }
}

TEST(SeedScan, ThrowsWhatTheMatcherThrewAfterTheHitsBeforeIt)
{
    constexpr std::uint32_t kFailingSeed = 3'000'000;
    const SeedRange range{0, 10'000'000};
    for (const unsigned threads : {1u, 3u}) {
        CEveryNth everyNth(9973);
        const SeedMatcher tryOrFail = [&everyNth](std::uint32_t first, std::uint32_t count,
                                                  std::vector<std::uint32_t>& hits) {
            if (kFailingSeed - first < count) {
                throw std::bad_alloc();
            }
            everyNth.Matcher()(first, count, hits);
        };
        CHitCollector collector;
        EXPECT_THROW(ScanSeeds(range, tryOrFail, collector, g_notCancelled, {threads}), std::bad_alloc);
        // Every hit of the stretches before the failing one, in order, and none after.
        const std::vector<std::uint32_t> expected = everyNth.Expected({0, collector.last.reached});
        EXPECT_EQ(collector.hits, expected) << threads << " threads";
        EXPECT_LT(collector.last.reached, kFailingSeed);
        EXPECT_GT(collector.last.reached, kFailingSeed / 2);
    }
}

TEST(SeedScan, EndsAtOnceWhenCancelled)
{
    const std::atomic<bool> cancelled{true};
    CEveryNth everyNth(1);
    CHitCollector collector;
    EXPECT_EQ(ScanSeeds({0, 0xffffffffu}, everyNth.Matcher(), collector, cancelled), ScanEnd::Cancelled);
    EXPECT_TRUE(collector.hits.empty());
}

}  // namespace
}  // namespace pondermill
