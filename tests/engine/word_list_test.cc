#include "word_list.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "maker_lists.h"

namespace pondermill {
namespace {

constexpr std::string_view kAntBeeCat[] = {"ant", "bee", "cat"};
constexpr std::string_view kOneTwo[] = {"one", "two"};
constexpr std::string_view kFiveLetters[] = {"a", "b", "c", "d", "e"};
constexpr std::string_view kFunTwice[] = {"fun", "fun"};

// A list filled as the maker fills one: its whole stock, appended.
template <const auto& Texts>
CWordList FilledList()
{
    CWordList list(CPackedTexts<Texts>::kTable);
    list.AddStock();
    return list;
}

TEST(WordList, DrawsByTheRemainderOfEachNumberAndRemovesTheEntry)
{
    CWordList list = FilledList<kAntBeeCat>();
    CRandomSource random(1);

    EXPECT_EQ(list.Draw(random), "cat");  // 41 % 3 == 2
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"ant", "bee"}));
    EXPECT_EQ(list.Draw(random), "bee");  // 18467 % 2 == 1
    EXPECT_EQ(list.Draw(random), "ant");  // takes 6334 although only one entry is left
    EXPECT_EQ(list.Draw(random), kNoWord);
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_EQ(random.Next(), 26500) << "a draw from an empty list must take no number";
}

TEST(WordList, PositionsOutsideTheListGiveThePlaceholder)
{
    const CWordList list = FilledList<kOneTwo>();
    EXPECT_EQ(list.WordAt(-1), kNoWord);
    EXPECT_EQ(list.WordAt(2), kNoWord);
}

TEST(WordList, ADrawClosesTheGapKeepingOrder)
{
    CWordList list = FilledList<kFiveLetters>();
    CRandomSource random(1);
    EXPECT_EQ(list.Draw(random), "b");  // 41 % 5 == 1
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"a", "c", "d", "e"}));
}

TEST(WordList, AfterRemoveAllTheStockStartsAtPositionZero)
{
    CWordList list = FilledList<kOneTwo>();
    list.RemoveAll();
    EXPECT_EQ(list.GetSize(), 0);
    list.AddStock();
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"one", "two"}));
}

TEST(WordList, DoubledTextsAreSeparateEntries)
{
    CWordList list = FilledList<kFunTwice>();
    CRandomSource random(1);
    EXPECT_EQ(list.Draw(random), "fun");
    EXPECT_EQ(list.Draw(random), "fun");
    EXPECT_EQ(list.Draw(random), kNoWord);
}

TEST(WordList, TheStockAppendedAgainFollowsWhatIsLeft)
{
    CWordList list = FilledList<kAntBeeCat>();
    CRandomSource random(1);
    ASSERT_EQ(list.Draw(random), "cat");
    list.AddStock();
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"ant", "bee", "ant", "bee", "cat"}));
}

// Many draws between appends of the stock, as a list that is topped up while it is drawn
// from lives; what is left must stay in order, position by position.
TEST(WordList, ManyDrawsAndAppendsKeepWhatIsLeftInOrder)
{
    CWordList list(CPackedTexts<kFiveLetters>::kTable);
    std::vector<std::string> expected;
    CRandomSource random(3);
    CRandomSource sameNumbers(3);
    for (int round = 0; round < 500; ++round) {
        if (round % 4 == 0) {
            list.AddStock();
            expected.insert(expected.end(), std::begin(kFiveLetters), std::end(kFiveLetters));
        }
        const auto index = static_cast<std::size_t>(sameNumbers.Next()) % expected.size();
        ASSERT_EQ(list.Draw(random), expected[index]) << "round " << round;
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(index));
    }
    EXPECT_EQ(Contents(list), expected);
}

// A copy must carry the room that closing a gap writes into, or draws from it corrupt memory
// (which the sanitizers catch) or the entries after the gap.
TEST(WordList, ACopyDrawsWhatTheOriginalDraws)
{
    CWordList original(CPackedTexts<kFiveLetters>::kTable);
    for (int i = 0; i < 4; ++i) {
        original.AddStock();
    }
    CWordList copy = original;
    CRandomSource originalNumbers(5);
    CRandomSource copyNumbers(5);
    while (original.GetSize() > 0) {
        ASSERT_EQ(copy.Draw(copyNumbers), original.Draw(originalNumbers)) << original.GetSize() << " entries left";
    }
    EXPECT_EQ(copy.GetSize(), 0);
}

}  // namespace
}  // namespace pondermill
