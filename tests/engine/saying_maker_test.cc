#include "saying_maker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "maker_lists.h"

namespace pondermill {
namespace {

TEST(SayingMaker, StartsEmptyAndTheFirstRefillFillsEveryListWithItsVocabulary)
{
    CSayingMaker maker(1);
    for (const ListRule& rule : kListRules) {
        EXPECT_EQ(maker.List(rule.list).GetSize(), 0) << rule.name;
    }
    maker.RefillLists();
    int total = 0;
    for (const ListRule& rule : kListRules) {
        EXPECT_EQ(maker.List(rule.list).GetSize(), rule.vocabularySize) << rule.name;
        total += maker.List(rule.list).GetSize();
    }
    EXPECT_EQ(total, 1601);
    EXPECT_EQ(maker.List(ListId::Things).WordAt(0), "alarm clock");
    EXPECT_EQ(maker.List(ListId::Things).WordAt(226), "worms");
    EXPECT_EQ(maker.List(ListId::People).WordAt(0), "your mother");
    EXPECT_EQ(maker.List(ListId::People).WordAt(98), "merchants");
    EXPECT_EQ(maker.List(ListId::CannedSayings).WordAt(22), "I think, therefore, I am... thinking..");
}

TEST(SayingMaker, ASecondRefillChangesNothing)
{
    CSayingMaker maker(1);
    maker.RefillLists();
    std::vector<std::vector<std::string>> before;
    for (const ListRule& rule : kListRules) {
        before.push_back(Contents(maker.List(rule.list)));
    }
    maker.RefillLists();
    for (std::size_t i = 0; i < std::size(kListRules); ++i) {
        EXPECT_EQ(Contents(maker.List(kListRules[i].list)), before[i]) << kListRules[i].name;
    }
}

// Were a refill to take a number, every saying after it would come from another place in
// the sequence.
TEST(SayingMaker, RefillTakesNoRandomNumber)
{
    CSayingMaker refilledFirst(1);
    refilledFirst.RefillLists();
    refilledFirst.RefillLists();
    CSayingMaker untouched(1);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(refilledFirst.MakeSaying(), untouched.MakeSaying()) << "saying " << i;
    }
}

// Draws list down to count entries, with random numbers of its own.
void DrawDownTo(CWordList& list, int count)
{
    CRandomSource random(3);
    while (list.GetSize() > count) {
        list.Draw(random);
    }
}

// Each list is drawn down to its threshold (left alone), then one below it (refilled
// by its mode: a replace list starts afresh, an append list keeps what it held in front).
TEST(SayingMaker, RefillsEachListBelowItsThresholdByItsMode)
{
    for (const ListRule& rule : kListRules) {
        CSayingMaker maker(7);
        maker.RefillLists();
        CWordList& list = maker.List(rule.list);
        DrawDownTo(list, rule.threshold);
        maker.RefillLists();
        EXPECT_EQ(list.GetSize(), rule.threshold) << rule.name << " at its threshold must stay";

        DrawDownTo(list, rule.threshold - 1);
        const std::vector<std::string> kept = Contents(list);
        maker.RefillLists();
        const std::vector<std::string> after = Contents(list);
        const std::size_t keptCount = rule.mode == RefillMode::Append ? kept.size() : 0;
        ASSERT_EQ(after.size(), static_cast<std::size_t>(rule.vocabularySize) + keptCount) << rule.name;
        EXPECT_TRUE(std::equal(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(keptCount), kept.begin()))
            << rule.name;
        CSayingMaker fresh(7);
        fresh.RefillLists();
        EXPECT_TRUE(std::equal(after.begin() + static_cast<std::ptrdiff_t>(keptCount), after.end(),
                               Contents(fresh.List(rule.list)).begin()))
            << rule.name << " must take its whole vocabulary in order";
    }
}

TEST(SayingMaker, AnAppendListKeepsWhatItHeldAndDoublesThoseTexts)
{
    CSayingMaker maker(1);
    maker.RefillLists();
    CWordList& qualities = maker.List(ListId::Qualities);
    const std::vector<std::string> vocabulary = Contents(qualities);
    DrawDownTo(qualities, 4);
    const std::vector<std::string> kept = Contents(qualities);

    maker.RefillLists();
    const std::vector<std::string> after = Contents(qualities);
    ASSERT_EQ(after.size(), 18u);
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + 4), kept);
    for (const std::string& text : kept) {
        EXPECT_EQ(std::ranges::count(after, text),
                  std::ranges::count(vocabulary, text) + std::ranges::count(kept, text))
            << text;
    }
}

TEST(SayingMaker, AReplaceListDropsWhatItHeld)
{
    CSayingMaker maker(1);
    maker.RefillLists();
    CWordList& people = maker.List(ListId::People);
    DrawDownTo(people, 4);

    maker.RefillLists();
    EXPECT_EQ(people.GetSize(), 99);
    EXPECT_EQ(people.WordAt(0), "your mother");
    EXPECT_EQ(people.WordAt(98), "merchants");
}

struct SeededSaying {
    std::uint32_t seed;
    int position;  // 0 for a new maker's first saying
    int templateNumber;
    int randomNumbersTaken;
    std::string saying;
};

const SeededSaying kSeededSayings[] = {
    {1, 0, 41, 4, "It is courageous when an urchin is thought of."},
    {1, 1, 40, 3, "A boy is a boy.  A snake is not."},
    {1, 2, 30, 5, "Be neat.  Rarely try to excite a foot."},
    // An 84-character body gives way to a canned saying, which takes one more number.
    {50, 0, 13, 7, "The same holds for all things similar."},
    // An 83-character body stays: 84 characters with its period.
    {66, 0, 19, 6, "Idiots can either surround the canned food or rejuvenate the antidote, but not both."},
    // A canned saying gets its period like any other, even one that ends in two of its own.
    {1160, 0, 19, 7, "I think, therefore, I am... thinking..."},
};

TEST(MakeSaying, ReproducesSeededSayings)
{
    for (const SeededSaying& expected : kSeededSayings) {
        CSayingMaker maker(expected.seed);
        for (int i = 0; i < expected.position; ++i) {
            maker.MakeSaying();
        }
        std::string saying;
        const SayingCost cost = maker.AppendSaying(saying);
        EXPECT_EQ(saying, expected.saying) << "seed " << expected.seed;
        EXPECT_EQ(cost.templateNumber, expected.templateNumber) << "seed " << expected.seed;
        EXPECT_EQ(cost.randomNumbersTaken, expected.randomNumbersTaken) << "seed " << expected.seed;
    }
}

TEST(MakeSaying, AReplacedBodyStillTakesItsEntries)
{
    CSayingMaker maker(50);
    maker.MakeSaying();
    EXPECT_EQ(maker.List(ListId::People).GetSize(), 98);
    EXPECT_EQ(maker.List(ListId::Verbs).GetSize(), 317);
    EXPECT_EQ(maker.List(ListId::Things).GetSize(), 226);
    EXPECT_EQ(maker.List(ListId::Reactions).GetSize(), 25);
    EXPECT_EQ(maker.List(ListId::Reasons).GetSize(), 33);
    EXPECT_EQ(maker.List(ListId::CannedSayings).GetSize(), 22);
}

TEST(MakeSaying, SameSeedSameSequence)
{
    CSayingMaker first(123456789);
    std::vector<std::string> sayings;
    for (int i = 0; i < 200; ++i) {
        sayings.push_back(first.MakeSaying());
    }
    CSayingMaker second(123456789);
    for (const std::string& saying : sayings) {
        EXPECT_EQ(second.MakeSaying(), saying);
    }
}

// A saying appended to a string that is reused, as pondermill-say does, keeps what the
// string held and is the saying MakeSaying gives.
TEST(AppendSaying, AppendsTheSayingThatMakeSayingGives)
{
    for (std::uint32_t seed : {1u, 50u, 1160u}) {
        CSayingMaker appending(seed);
        CSayingMaker making(seed);
        std::string text;
        for (int i = 0; i < 2000; ++i) {
            text.assign(i % 2 == 0 ? "" : "held before: ");
            const std::string before = text;
            appending.AppendSaying(text);
            ASSERT_EQ(text, before + making.MakeSaying()) << "seed " << seed << ", saying " << i;
        }
    }
}

// 64-bit FNV-1a of text, continuing from hash.
std::uint64_t Fnv1a(std::uint64_t hash, std::string_view text)
{
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    }
    return hash;
}

// Long runs, each saying followed by a newline, hashed: every byte of every saying is
// what it has always been, however the engine composes it.
TEST(AppendSaying, LongRunsKeepEveryByte)
{
    struct Run {
        std::uint32_t seed;
        std::uint64_t hash;  // of 100,000 sayings
    };
    for (const Run& run :
         {Run{1, 0x20ee8cff451207d7u}, Run{4294967295u, 0x5b1fcfc1f3346405u}, Run{123456789, 0x2b51170aa8519f94u}}) {
        CSayingMaker maker(run.seed);
        std::uint64_t hash = 0xcbf29ce484222325u;
        std::string line;
        for (int i = 0; i < 100000; ++i) {
            line.clear();
            maker.AppendSaying(line);
            line.push_back('\n');
            hash = Fnv1a(hash, line);
        }
        EXPECT_EQ(hash, run.hash) << "seed " << run.seed;
    }
}

// Each maker takes its numbers from its own source, whatever other makers on the same
// thread do meanwhile.
TEST(MakeSaying, InterleavedMakersKeepTheirOwnSequences)
{
    CSayingMaker one(1);
    CSayingMaker two(2);
    EXPECT_EQ(one.MakeSaying(), "It is courageous when an urchin is thought of.");
    EXPECT_EQ(two.MakeSaying(), "French can be exciting for a goose.");
    EXPECT_EQ(one.MakeSaying(), "A boy is a boy.  A snake is not.");
    CSayingMaker three(3);
    EXPECT_EQ(one.MakeSaying(), "Be neat.  Rarely try to excite a foot.");

    std::vector<std::string> alone;
    CSayingMaker twoAlone(2);
    for (int i = 0; i < 100; ++i) {
        alone.push_back(twoAlone.MakeSaying());
    }
    for (int i = 1; i < 100; ++i) {
        one.MakeSaying();
        three.MakeSaying();
        EXPECT_EQ(two.MakeSaying(), alone[static_cast<std::size_t>(i)]) << "saying " << i;
    }
}

// Over long runs every list stays at or above its threshold after a refill, so no draw
// meets an empty list, and every saying fits the box.
TEST(MakeSaying, LongRunsKeepTheirShape)
{
    for (std::uint32_t seed : {0u, 1u, 2026u, 0x7fffffffu, 0xffffffffu}) {
        CSayingMaker maker(seed);
        for (int i = 0; i < 20000; ++i) {
            maker.RefillLists();
            for (const ListRule& rule : kListRules) {
                ASSERT_GE(maker.List(rule.list).GetSize(), rule.threshold)
                    << rule.name << ", seed " << seed << ", saying " << i;
            }
            std::string saying;
            const SayingCost cost = maker.AppendSaying(saying);
            ASSERT_LE(saying.size(), 84u) << saying;
            ASSERT_EQ(saying.back(), '.') << saying;
            ASSERT_TRUE(std::isupper(static_cast<unsigned char>(saying.front()))) << saying;
            ASSERT_EQ(saying.find("______"), std::string::npos) << saying;
            ASSERT_GE(cost.templateNumber, 0);
            ASSERT_LT(cost.templateNumber, 47);
        }
    }
}

}  // namespace
}  // namespace pondermill
