#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "text_table.h"
#include "vocabulary.h"
#include "word_list.h"

// The word lists a maker holds: which there are, what each is filled from, and when and how
// a refill tops it up.
namespace pondermill {

// The lists, in the order the maker holds them; each comment gives the list's name as
// the templates have always called it.
enum class ListId : std::uint8_t {
    SingularNouns,    // m_singularNouns
    NounPairs,        // m_nounPairs
    Things,           // m_things
    AbstractNouns,    // m_abstractNouns
    Activities,       // m_activities
    People,           // m_people
    Subjects,         // m_subjects
    Verbs,            // m_verbs
    VerbParticiples,  // m_verbParticiples
    Adjectives,       // m_adjectives
    Qualities,        // m_qualities
    Moods,            // m_moods
    OftenAdverbs,     // m_oftenAdverbs
    Gerunds,          // m_gerunds
    RareAdverbs,      // m_rareAdverbs
    VerbLeadIns,      // m_verbLeadIns
    ModalLeadIns,     // m_modalLeadIns
    Consequences,     // m_consequences
    Reasons,          // m_reasons
    ThatLeadIns,      // m_thatLeadIns
    Reactions,        // m_reactions
    Relations,        // m_relations
    CannedSayings,    // m_cannedSayings
};

inline constexpr std::size_t kListCount = 23;

// Where a list stands among the maker's lists.
constexpr std::size_t IndexOf(ListId list) { return static_cast<std::size_t>(list); }

// A maker's lists, indexed by IndexOf.
using WordLists = std::array<CWordList, kListCount>;

enum class RefillMode : std::uint8_t {
    Replace,  // drop what is left, then take the whole vocabulary
    Append,   // keep what is left, in place, and take the whole vocabulary after it
};

struct WordStock {
    ListId list;
    const CTextTable* vocabulary;
    int threshold;  // a list holding fewer entries than this is refilled
    RefillMode mode;
};

// Every list once, in the order in which a refill tops them up; each step touches only its
// own list.
inline constexpr WordStock kWordStock[] = {
    {ListId::CannedSayings, &vocabulary::kCannedSayings, 1, RefillMode::Replace},
    {ListId::SingularNouns, &vocabulary::kSingularNouns, 5, RefillMode::Replace},
    {ListId::NounPairs, &vocabulary::kNounPairs, 5, RefillMode::Replace},
    {ListId::People, &vocabulary::kPeople, 5, RefillMode::Replace},
    {ListId::Things, &vocabulary::kThings, 5, RefillMode::Replace},
    {ListId::AbstractNouns, &vocabulary::kAbstractNouns, 5, RefillMode::Replace},
    {ListId::Activities, &vocabulary::kActivities, 5, RefillMode::Append},
    {ListId::Subjects, &vocabulary::kSubjects, 5, RefillMode::Append},
    {ListId::Verbs, &vocabulary::kVerbs, 5, RefillMode::Replace},
    {ListId::Gerunds, &vocabulary::kGerunds, 5, RefillMode::Replace},
    {ListId::VerbParticiples, &vocabulary::kVerbParticiples, 5, RefillMode::Replace},
    {ListId::Adjectives, &vocabulary::kAdjectives, 5, RefillMode::Replace},
    {ListId::Moods, &vocabulary::kMoods, 5, RefillMode::Append},
    {ListId::Qualities, &vocabulary::kQualities, 5, RefillMode::Append},
    {ListId::RareAdverbs, &vocabulary::kRareAdverbs, 1, RefillMode::Replace},
    {ListId::OftenAdverbs, &vocabulary::kOftenAdverbs, 1, RefillMode::Replace},
    {ListId::VerbLeadIns, &vocabulary::kVerbLeadIns, 5, RefillMode::Replace},
    {ListId::ModalLeadIns, &vocabulary::kModalLeadIns, 5, RefillMode::Replace},
    {ListId::Reasons, &vocabulary::kReasons, 5, RefillMode::Replace},
    {ListId::Consequences, &vocabulary::kConsequences, 5, RefillMode::Replace},
    {ListId::ThatLeadIns, &vocabulary::kThatLeadIns, 5, RefillMode::Replace},
    {ListId::Reactions, &vocabulary::kReactions, 5, RefillMode::Replace},
    {ListId::Relations, &vocabulary::kRelations, 1, RefillMode::Replace},
};

static_assert(
    [] {
        std::size_t steps[kListCount] = {};
        for (const WordStock& stock : kWordStock) {
            ++steps[IndexOf(stock.list)];
        }
        for (const std::size_t count : steps) {
            if (count != 1) {
                return false;
            }
        }
        return std::size(kWordStock) == kListCount;
    }(),
    "every list has exactly one refill step");

// The vocabulary of a list.
constexpr const CTextTable& VocabularyOf(ListId list)
{
    for (const WordStock& stock : kWordStock) {
        if (stock.list == list) {
            return *stock.vocabulary;
        }
    }
    throw "a list without a vocabulary";
}

}  // namespace pondermill
