#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "maker_lists.h"
#include "saying_maker.h"

namespace pondermill {
namespace {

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
        const SayingTrace trace = maker.MakeTracedSaying();
        EXPECT_EQ(trace.saying, expected.saying) << "seed " << expected.seed;
        EXPECT_EQ(trace.templateNumber, expected.templateNumber) << "seed " << expected.seed;
        EXPECT_EQ(trace.randomNumbersTaken, expected.randomNumbersTaken) << "seed " << expected.seed;
    }
}

TEST(MakeSaying, AReplacedBodyStillTakesItsEntries)
{
    CSayingMaker maker(50);
    maker.MakeSaying();
    EXPECT_EQ(maker.m_people.GetSize(), 98);
    EXPECT_EQ(maker.m_verbs.GetSize(), 317);
    EXPECT_EQ(maker.m_things.GetSize(), 226);
    EXPECT_EQ(maker.m_reactions.GetSize(), 25);
    EXPECT_EQ(maker.m_reasons.GetSize(), 33);
    EXPECT_EQ(maker.m_cannedSayings.GetSize(), 22);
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
                ASSERT_GE((maker.*rule.list).GetSize(), rule.threshold)
                    << rule.name << ", seed " << seed << ", saying " << i;
            }
            const SayingTrace trace = maker.MakeTracedSaying();
            const std::string& saying = trace.saying;
            ASSERT_LE(saying.size(), 84u) << saying;
            ASSERT_EQ(saying.back(), '.') << saying;
            ASSERT_TRUE(std::isupper(static_cast<unsigned char>(saying.front()))) << saying;
            ASSERT_EQ(saying.find("______"), std::string::npos) << saying;
            ASSERT_GE(trace.templateNumber, 0);
            ASSERT_LT(trace.templateNumber, 47);
        }
    }
}

}  // namespace
}  // namespace pondermill
