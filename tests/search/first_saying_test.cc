#include "first_saying.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "saying_maker.h"
#include "shared_full_lists.h"
#include "text_helpers.h"
#include "word_stock.h"

namespace pondermill {
namespace {

// Sanitizer and debug builds are many times slower; they try fewer seeds.
#ifdef NDEBUG
constexpr std::uint32_t kSeedsTried = 2'000'000;
#else
constexpr std::uint32_t kSeedsTried = 20'000;
#endif

void ExpectSameAsMaker(std::uint32_t seed)
{
    SayingBuffer buffer;
    const FirstSaying fast = MakeFirstSaying(SharedFullLists(), seed, buffer);
    std::string saying;
    const SayingCost engine = CSayingMaker(seed).AppendSaying(saying);
    ASSERT_EQ(fast.text, saying) << "seed " << seed;
    ASSERT_EQ(fast.templateNumber, engine.templateNumber) << "seed " << seed;
    ASSERT_EQ(fast.randomNumbersTaken, engine.randomNumbersTaken) << "seed " << seed;
}

TEST(FirstSaying, IsTheMakersFirstSayingForKnownSeeds)
{
    // 50 composes an 84-character body and shows a canned saying; 66 an 83-character one.
    for (const std::uint32_t seed : {0u, 1u, 50u, 66u, 0x7fffffffu, 0x80000000u, 0xffffffffu}) {
        ExpectSameAsMaker(seed);
    }
}

TEST(FirstSaying, IsTheMakersFirstSayingAcrossTheClock)
{
    // A step that is odd and near 2^32 / kSeedsTried reaches every corner of the clock.
    const std::uint32_t step = (0xffffffffu / kSeedsTried) | 1u;
    int canned = 0;
    for (std::uint32_t i = 0; i < kSeedsTried; ++i) {
        const std::uint32_t seed = i * step;
        ExpectSameAsMaker(seed);
        SayingBuffer buffer;
        const FirstSaying saying = MakeFirstSaying(SharedFullLists(), seed, buffer);
        canned +=
            saying.randomNumbersTaken == kRecipeSteps[static_cast<std::size_t>(saying.templateNumber)].DrawCount() + 2;
    }
    // Bodies of 84 characters or more, replaced by canned sayings, were among them.
    EXPECT_GT(canned, static_cast<int>(kSeedsTried / 100));
}

// The full lists hold, entry by entry, what a new maker's lists hold after their first
// refill, with the halves that a pair entry gives.
TEST(FullLists, HoldWhatANewMakersListsHold)
{
    CSayingMaker maker(1);
    maker.RefillLists();
    for (const WordStock& stock : kWordStock) {
        const CWordList& made = maker.List(stock.list);
        const std::vector<EntryText>& entries = SharedFullLists().At(stock.list).entries;
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(made.GetSize()));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string word = made.WordAt(static_cast<int>(i));
            ASSERT_EQ(entries[i].View(), word);
            ASSERT_EQ(PairFirst(entries[i]), PairFirst(word));
            ASSERT_EQ(PairSecond(entries[i]), PairSecond(word));
        }
    }
}

TEST(FirstSaying, GivesTwinSeedsTheSameSaying)
{
    for (const std::uint32_t seed : {0u, 1u, 50u, 123456789u}) {
        SayingBuffer buffer;
        SayingBuffer twinBuffer;
        EXPECT_EQ(MakeFirstSaying(SharedFullLists(), seed, buffer).text,
                  MakeFirstSaying(SharedFullLists(), seed + 0x80000000u, twinBuffer).text);
    }
}

TEST(FullLists, RemaindersByReciprocalAreExact)
{
    for (const WordStock& stock : kWordStock) {
        const CFullLists::List& list = SharedFullLists().At(stock.list);
        for (std::uint32_t number = 0; number < 32768; ++number) {
            ASSERT_EQ(list.Remainder<0>(number), number % list.entries.size());
            ASSERT_EQ(list.Remainder<1>(number), number % (list.entries.size() - 1));
            ASSERT_EQ(list.Remainder<2>(number), number % (list.entries.size() - 2));
        }
    }
}

}  // namespace
}  // namespace pondermill
