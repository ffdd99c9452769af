#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "random_remainder.h"
#include "recipe_interpreter.h"

namespace pondermill {

// One entry of a full list, laid out to be copied in whole blocks.
struct EntryText {
    const char* text;  // readable for kEntryTextSlack bytes beyond its end
    std::uint8_t length;
    // Where the halves of a pair entry lie, as PairFirst and PairSecond tell: the length of
    // the first, and where the second starts.
    std::uint8_t pairFirstLength;
    std::uint8_t pairSecondStart;

    std::string_view View() const { return {text, length}; }
};

inline constexpr std::size_t kEntryTextSlack = 32;

namespace detail {

struct ListSet {
    std::array<ListMember, 64> lists = {};
    std::size_t count = 0;

    constexpr void Add(ListMember list)
    {
        for (std::size_t i = 0; i < count; ++i) {
            if (lists[i] == list) {
                return;
            }
        }
        lists.at(count++) = list;
    }
};

// Every list that a saying can draw from, each once, in the order the recipes first name them.
constexpr ListSet ListsDrawnBySayings()
{
    ListSet set;
    for (const CRecipeSteps& steps : kRecipeSteps) {
        for (const RecipeStep& step : steps) {
            if (step.kind == StepKind::Draw) {
                set.Add(step.site.list);
            }
        }
    }
    set.Add(kCannedSayingSite.list);
    return set;
}

inline constexpr ListSet kDrawnLists = ListsDrawnBySayings();

}  // namespace detail

inline constexpr std::size_t kDrawnListCount = detail::kDrawnLists.count;

// Where a list stands among the full lists.
constexpr std::size_t FullListIndex(ListMember list)
{
    for (std::size_t i = 0; i < kDrawnListCount; ++i) {
        if (detail::kDrawnLists.lists[i] == list) {
            return i;
        }
    }
    throw "no saying draws from this list";
}

// A new maker's lists right after its first refill, each holding exactly its vocabulary:
// the lists that a first saying draws from. A draw from a list that already gave up k
// entries of the same saying takes the remainder by its size less k, which a multiplication
// gives faster than a division.
class CFullLists {
public:
    struct List {
        std::vector<EntryText> entries;
        // For k = 0, 1, 2 entries taken: the size less k and its reciprocal (ReciprocalOf).
        std::array<std::uint32_t, 3> divisors;
        std::array<std::uint32_t, 3> reciprocals;

        // number % divisors[k], exact for every random number.
        template <int K>
        std::uint32_t Remainder(std::uint32_t number) const
        {
            return RemainderByReciprocal(number, divisors[K], reciprocals[K]);
        }
    };

    // Reads the lists from a maker that has just filled them.
    CFullLists();
    CFullLists(const CFullLists&) = delete;
    CFullLists& operator=(const CFullLists&) = delete;

    const List& At(std::size_t index) const { return m_lists[index]; }
    template <ListMember L>
    const List& Of() const
    {
        constexpr std::size_t kIndex = FullListIndex(L);
        return m_lists[kIndex];
    }

private:
    std::vector<char> m_texts;
    std::array<List, kDrawnListCount> m_lists;
};

}  // namespace pondermill
