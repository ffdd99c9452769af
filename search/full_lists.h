#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "random_remainder.h"
#include "recipe_interpreter.h"
#include "word_stock.h"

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
    // As a saying room takes the whole of a drawn text.
    explicit operator std::string_view() const { return View(); }
};

// The halves of a pair entry, without looking for the comma again.
inline std::string_view PairFirst(const EntryText& entry) { return {entry.text, entry.pairFirstLength}; }
inline std::string_view PairSecond(const EntryText& entry)
{
    return {entry.text + entry.pairSecondStart, std::size_t{entry.length} - entry.pairSecondStart};
}

inline constexpr std::size_t kEntryTextSlack = 32;

// A new maker's lists right after its first refill, each holding exactly its vocabulary,
// which a first saying draws from. A draw from a list that already gave up k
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

    // Lays out every list's vocabulary.
    CFullLists();
    CFullLists(const CFullLists&) = delete;
    CFullLists& operator=(const CFullLists&) = delete;

    const List& At(ListId list) const { return m_lists[IndexOf(list)]; }

private:
    std::vector<char> m_texts;
    std::array<List, kListCount> m_lists;
};

}  // namespace pondermill
