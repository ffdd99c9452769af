#pragma once

#include <cstdint>
#include <string>

#include "random_source.h"
#include "word_list.h"

namespace pondermill {

// What one saying cost: which template composed it and how many random numbers it took.
struct SayingCost {
    int templateNumber = 0;
    int randomNumbersTaken = 0;
};

// A saying with its cost.
struct SayingTrace : SayingCost {
    std::string saying;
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
    virtual ~CSayingMaker() = default;

    // Tops up every list that has run below its threshold. Takes no random number.
    void RefillLists();

    // Refills, picks a template, composes its body, replaces a body of 84 characters
    // or more by a canned saying, and closes it with a period.
    virtual std::string MakeSaying();
    // MakeSaying, appending the saying to text: a caller that reuses text for many
    // sayings allocates nothing for them.
    SayingCost AppendSaying(std::string& text);
    // MakeSaying, telling also which template it used and how many numbers it took.
    SayingTrace MakeTracedSaying();

    // The lists, in declaration order; each is bound to its constant vocabulary.
    CWordList m_singularNouns;
    CWordList m_nounPairs;
    CWordList m_things;
    CWordList m_abstractNouns;
    CWordList m_activities;
    CWordList m_people;
    CWordList m_subjects;
    CWordList m_verbs;
    CWordList m_verbParticiples;
    CWordList m_adjectives;
    CWordList m_qualities;
    CWordList m_moods;
    CWordList m_oftenAdverbs;
    CWordList m_gerunds;
    CWordList m_rareAdverbs;
    CWordList m_verbLeadIns;
    CWordList m_modalLeadIns;
    CWordList m_consequences;
    CWordList m_reasons;
    CWordList m_thatLeadIns;
    CWordList m_reactions;
    CWordList m_relations;
    CWordList m_cannedSayings;

private:
    CRandomSource m_random;
};

}  // namespace pondermill
