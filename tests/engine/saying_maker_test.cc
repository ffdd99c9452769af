#include "saying_maker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "maker_lists.h"

namespace pondermill {
namespace {

TEST(SayingMaker, StartsEmptyAndTheFirstRefillFillsEveryListWithItsVocabulary)
{
    CSayingMaker maker(1);
    for (const ListRule& rule : kListRules) {
        EXPECT_EQ((maker.*rule.list).GetSize(), 0) << rule.name;
    }
    maker.RefillLists();
    int total = 0;
    for (const ListRule& rule : kListRules) {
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

TEST(SayingMaker, ASecondRefillChangesNothing)
{
    CSayingMaker maker(1);
    maker.RefillLists();
    std::vector<std::vector<std::string>> before;
    for (const ListRule& rule : kListRules) {
        before.push_back(Contents(maker.*rule.list));
    }
    maker.RefillLists();
    for (std::size_t i = 0; i < std::size(kListRules); ++i) {
        EXPECT_EQ(Contents(maker.*kListRules[i].list), before[i]) << kListRules[i].name;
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

// Each list is drawn down to its threshold (left alone), then one below it (refilled
// by its mode: a replace list starts afresh, an append list keeps what it held in front).
TEST(SayingMaker, RefillsEachListBelowItsThresholdByItsMode)
{
    for (const ListRule& rule : kListRules) {
        CSayingMaker maker(7);
        maker.RefillLists();
        CWordList& list = maker.*rule.list;
        CRandomSource random(7);
        while (list.GetSize() > rule.threshold) {
            list.Draw(random);
        }
        maker.RefillLists();
        EXPECT_EQ(list.GetSize(), rule.threshold) << rule.name << " at its threshold must stay";

        list.Draw(random);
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
                               Contents(fresh.*rule.list).begin()))
            << rule.name << " must take its whole vocabulary in order";
    }
}

// Leaves in list only the entries at the given positions, in their order.
void KeepOnly(CWordList& list, const std::vector<int>& positions)
{
    for (int position = list.GetSize() - 1; position >= 0; --position) {
        if (std::ranges::find(positions, position) == positions.end()) {
            list.RemoveAt(position);
        }
    }
}

TEST(SayingMaker, AnAppendListKeepsWhatItHeldAndDoublesThoseTexts)
{
    CSayingMaker maker(1);
    maker.RefillLists();
    KeepOnly(maker.m_qualities, {1, 5, 12, 13});
    ASSERT_EQ(Contents(maker.m_qualities), (std::vector<std::string>{"fun", "easy", "dull", "boring"}));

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
    maker.RefillLists();
    KeepOnly(maker.m_people, {10, 20, 30, 40});
    ASSERT_EQ(maker.m_people.GetSize(), 4);

    maker.RefillLists();
    EXPECT_EQ(maker.m_people.GetSize(), 99);
    EXPECT_EQ(maker.m_people.WordAt(0), "your mother");
    EXPECT_EQ(maker.m_people.WordAt(98), "merchants");
}

}  // namespace
}  // namespace pondermill
