#pragma once

#include <cstdint>
#include <string>

#include "random_source.h"
#include "word_list.h"
#include "word_stock.h"

namespace pondermill {

// What one saying cost: which template composed it and how many random numbers it took.
struct SayingCost {
    int templateNumber = 0;
    int randomNumbersTaken = 0;
};

// Holds the 23 word lists and its own random source, and composes sayings from them. The
// source is seeded once, when the maker is made; from then on the sayings follow from the
// seed alone.
class CSayingMaker {
public:
    // Seeds the random source from the clock.
    CSayingMaker();
    // Seeds the random source with seed, as if the clock had read it.
    explicit CSayingMaker(std::uint32_t seed);

    // Tops up every list that has run below its threshold. Takes no random number.
    void RefillLists();

    // Refills, picks a template, composes its body, replaces a body of 84 characters
    // or more by a canned saying, and closes it with a period.
    std::string MakeSaying();
    // MakeSaying, appending the saying to text, and telling which template it used and how
    // many numbers it took: a caller that reuses text for many sayings allocates nothing.
    SayingCost AppendSaying(std::string& text);

    // The lists, each bound to its constant vocabulary.
    CWordList& List(ListId list) { return m_lists[IndexOf(list)]; }
    const CWordList& List(ListId list) const { return m_lists[IndexOf(list)]; }

private:
    WordLists m_lists;
    CRandomSource m_random;
};

}  // namespace pondermill
