#include "word_list.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "maker_lists.h"

namespace pondermill {
namespace {

CWordList ListOf(const std::vector<std::string>& texts)
{
    CWordList list;
    for (const std::string& text : texts) {
        list.Add(text);
    }
    return list;
}

TEST(WordList, DrawsByTheRemainderOfEachNumberAndRemovesTheEntry)
{
    CWordList list = ListOf({"ant", "bee", "cat"});
    CRandomSource random(1);

    EXPECT_EQ(list.Draw(random), "cat");  // 41 % 3 == 2
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"ant", "bee"}));
    EXPECT_EQ(list.Draw(random), "bee");  // 18467 % 2 == 1
    EXPECT_EQ(list.Draw(random), "ant");  // takes 6334 although only one entry is left
    EXPECT_EQ(list.Draw(random), kNoWord);
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_EQ(random.Next(), 26500) << "a draw from an empty list must take no number";
}

TEST(WordList, PositionsOutsideTheListGivePlaceholderAndRemoveNothing)
{
    CWordList list = ListOf({"one", "two"});
    EXPECT_EQ(list.WordAt(-1), kNoWord);
    EXPECT_EQ(list.WordAt(2), kNoWord);
    list.RemoveAt(-1);
    list.RemoveAt(2);
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"one", "two"}));
}

TEST(WordList, RemovingClosesTheGapKeepingOrder)
{
    CWordList list = ListOf({"a", "b", "c", "d", "e"});
    list.RemoveAt(1);
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"a", "c", "d", "e"}));
}

TEST(WordList, AddAfterRemoveAllStartsAtPositionZero)
{
    CWordList list = ListOf({"a", "b"});
    list.RemoveAll();
    EXPECT_EQ(list.GetSize(), 0);
    list.Add("c");
    EXPECT_EQ(list.WordAt(0), "c");
}

TEST(WordList, DoubledTextsAreSeparateEntries)
{
    CWordList list = ListOf({"fun", "fun"});
    CRandomSource random(1);
    EXPECT_EQ(list.Draw(random), "fun");
    EXPECT_EQ(list.Draw(random), "fun");
    EXPECT_EQ(list.Draw(random), kNoWord);
}

TEST(WordList, AddKeepsItsOwnCopy)
{
    CWordList list;
    std::string text = "original";
    list.Add(text);
    text = "changed";
    EXPECT_EQ(list.WordAt(0), "original");
}

TEST(WordList, StockAndCopiesKeepTheirOrderTogether)
{
    static constexpr std::string_view kStock[] = {"s1", "s2"};
    CWordList list(CPackedTexts<kStock>::kTable);
    list.Add("c1");
    list.AddStock();
    list.Add("c2");
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"c1", "s1", "s2", "c2"}));
}

// Many adds and draws of copied texts make the list reclaim the storage of drawn
// copies; the texts still in the list must survive that, each at its position.
TEST(WordList, CopiesSurviveReclaimingDrawnOnes)
{
    CWordList list;
    std::vector<std::string> expected;
    CRandomSource random(3);
    for (int round = 0; round < 500; ++round) {
        const std::string text = "word " + std::to_string(round);
        list.Add(text);
        expected.push_back(text);
        if (round % 3 != 0) {
            const std::string drawn(list.Draw(random));
            std::erase(expected, drawn);
        }
    }
    EXPECT_EQ(Contents(list), expected);
}

}  // namespace
}  // namespace pondermill
