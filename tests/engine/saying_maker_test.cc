#include "saying_maker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "random_source.h"

namespace pondermill {
namespace {

using M = CSayingMaker;
using ListMember = CWordList CSayingMaker::*;

enum class Mode { Replace, Append };

struct ListRule {
    const char* name;
    ListMember list;
    int vocabularySize;
    int threshold;
    Mode mode;
};

// In declaration order.
const ListRule kRules[] = {
    {"m_singularNouns", &M::m_singularNouns, 94, 5, Mode::Replace},
    {"m_nounPairs", &M::m_nounPairs, 83, 5, Mode::Replace},
    {"m_things", &M::m_things, 227, 5, Mode::Replace},
    {"m_abstractNouns", &M::m_abstractNouns, 86, 5, Mode::Replace},
    {"m_activities", &M::m_activities, 35, 5, Mode::Append},
    {"m_people", &M::m_people, 99, 5, Mode::Replace},
    {"m_subjects", &M::m_subjects, 24, 5, Mode::Append},
    {"m_verbs", &M::m_verbs, 318, 5, Mode::Replace},
    {"m_verbParticiples", &M::m_verbParticiples, 84, 5, Mode::Replace},
    {"m_adjectives", &M::m_adjectives, 180, 5, Mode::Replace},
    {"m_qualities", &M::m_qualities, 14, 5, Mode::Append},
    {"m_moods", &M::m_moods, 33, 5, Mode::Append},
    {"m_oftenAdverbs", &M::m_oftenAdverbs, 4, 1, Mode::Replace},
    {"m_gerunds", &M::m_gerunds, 30, 5, Mode::Replace},
    {"m_rareAdverbs", &M::m_rareAdverbs, 3, 1, Mode::Replace},
    {"m_verbLeadIns", &M::m_verbLeadIns, 47, 5, Mode::Replace},
    {"m_modalLeadIns", &M::m_modalLeadIns, 23, 5, Mode::Replace},
    {"m_consequences", &M::m_consequences, 36, 5, Mode::Replace},
    {"m_reasons", &M::m_reasons, 34, 5, Mode::Replace},
    {"m_thatLeadIns", &M::m_thatLeadIns, 61, 5, Mode::Replace},
    {"m_reactions", &M::m_reactions, 26, 5, Mode::Replace},
    {"m_relations", &M::m_relations, 37, 1, Mode::Replace},
    {"m_cannedSayings", &M::m_cannedSayings, 23, 1, Mode::Replace},
};

std::vector<std::string> Contents(const CWordList& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetSize(); ++i) {
        texts.push_back(list.WordAt(i));
    }
    return texts;
}

TEST(SayingMaker, StartsEmptyAndTheFirstRefillFillsEveryListWithItsVocabulary)
{
    CSayingMaker maker(1);
    for (const ListRule& rule : kRules) {
        EXPECT_EQ((maker.*rule.list).GetSize(), 0) << rule.name;
    }
    maker.RefillLists();
    int total = 0;
    for (const ListRule& rule : kRules) {
        EXPECT_EQ((maker.*rule.list).GetSize(), rule.vocabularySize) << rule.name;
        total += (maker.*rule.list).GetSize();
    }
    EXPECT_EQ(total, 1601);
    EXPECT_EQ(maker.m_things.WordAt(0), "alarm clock");
    EXPECT_EQ(maker.m_things.WordAt(226), "worms");
    EXPECT_EQ(maker.m_people.WordAt(0), "your mother");
    EXPECT_EQ(maker.m_people.WordAt(98), "merchants");
    EXPECT_EQ(maker.m_cannedSayings.WordAt(22), "I think, therefore, I am... thinking..");
}

TEST(SayingMaker, RefillTakesNoRandomNumberAndASecondOneChangesNothing)
{
    CSayingMaker maker(1);
    const std::uint64_t takenBefore = RandomNumbersTaken();
    maker.RefillLists();
    std::vector<std::vector<std::string>> before;
    for (const ListRule& rule : kRules) {
        before.push_back(Contents(maker.*rule.list));
    }
    maker.RefillLists();
    for (std::size_t i = 0; i < std::size(kRules); ++i) {
        EXPECT_EQ(Contents(maker.*kRules[i].list), before[i]) << kRules[i].name;
    }
    EXPECT_EQ(RandomNumbersTaken(), takenBefore);
}

// Each list is drawn down to its threshold (left alone), then one below it (refilled
// by its mode: a replace list starts afresh, an append list keeps what it held in front).
TEST(SayingMaker, RefillsEachListBelowItsThresholdByItsMode)
{
    for (const ListRule& rule : kRules) {
        CSayingMaker maker(7);
        maker.RefillLists();
        CWordList& list = maker.*rule.list;
        while (list.GetSize() > rule.threshold) {
            list.Draw();
        }
        maker.RefillLists();
        EXPECT_EQ(list.GetSize(), rule.threshold) << rule.name << " at its threshold must stay";

        list.Draw();
        const std::vector<std::string> kept = Contents(list);
        maker.RefillLists();
        const std::vector<std::string> after = Contents(list);
        const std::size_t keptCount = rule.mode == Mode::Append ? kept.size() : 0;
        ASSERT_EQ(after.size(), static_cast<std::size_t>(rule.vocabularySize) + keptCount) << rule.name;
        EXPECT_TRUE(std::equal(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(keptCount), kept.begin()))
            << rule.name;
        CSayingMaker fresh(7);
        fresh.RefillLists();
        EXPECT_TRUE(std::equal(after.begin() + static_cast<std::ptrdiff_t>(keptCount), after.end(),
                               Contents(fresh.*rule.list).begin()))
            << rule.name << " must take its whole vocabulary in order";
    }
}

TEST(SayingMaker, AnAppendListKeepsWhatItHeldAndDoublesThoseTexts)
{
    CSayingMaker maker(1);
    for (const char* text : {"fun", "easy", "dull", "boring"}) {
        maker.m_qualities.Add(text);
    }
    maker.RefillLists();
    const std::vector<std::string> qualities = Contents(maker.m_qualities);
    ASSERT_EQ(qualities.size(), 18u);
    EXPECT_EQ(std::vector<std::string>(qualities.begin(), qualities.begin() + 5),
              (std::vector<std::string>{"fun", "easy", "dull", "boring", "boring"}));
    EXPECT_EQ(std::ranges::count(qualities, "boring"), 3);
    for (const char* text : {"fun", "easy", "dull"}) {
        EXPECT_EQ(std::ranges::count(qualities, text), 2) << text;
    }
}

TEST(SayingMaker, AReplaceListDropsWhatItHeld)
{
    CSayingMaker maker(1);
    for (const char* text : {"w", "x", "y", "z"}) {
        maker.m_people.Add(text);
    }
    maker.RefillLists();
    EXPECT_EQ(maker.m_people.GetSize(), 99);
    EXPECT_EQ(maker.m_people.WordAt(0), "your mother");
    EXPECT_EQ(maker.m_people.WordAt(98), "merchants");
}

}  // namespace
}  // namespace pondermill
