#pragma once

// What the engine tests know of the maker's lists, independently of the engine's own tables.
#include <string>
#include <vector>

#include "word_list.h"
#include "word_stock.h"

namespace pondermill {

struct ListRule {
    const char* name;
    ListId list;
    int vocabularySize;
    int threshold;
    RefillMode mode;
};

// The maker's lists in declaration order: the size of each one's vocabulary, the size below
// which a refill tops it up, and how.
inline const ListRule kListRules[] = {
    {"m_singularNouns", ListId::SingularNouns, 94, 5, RefillMode::Replace},
    {"m_nounPairs", ListId::NounPairs, 83, 5, RefillMode::Replace},
    {"m_things", ListId::Things, 227, 5, RefillMode::Replace},
    {"m_abstractNouns", ListId::AbstractNouns, 86, 5, RefillMode::Replace},
    {"m_activities", ListId::Activities, 35, 5, RefillMode::Append},
    {"m_people", ListId::People, 99, 5, RefillMode::Replace},
    {"m_subjects", ListId::Subjects, 24, 5, RefillMode::Append},
    {"m_verbs", ListId::Verbs, 318, 5, RefillMode::Replace},
    {"m_verbParticiples", ListId::VerbParticiples, 84, 5, RefillMode::Replace},
    {"m_adjectives", ListId::Adjectives, 180, 5, RefillMode::Replace},
    {"m_qualities", ListId::Qualities, 14, 5, RefillMode::Append},
    {"m_moods", ListId::Moods, 33, 5, RefillMode::Append},
    {"m_oftenAdverbs", ListId::OftenAdverbs, 4, 1, RefillMode::Replace},
    {"m_gerunds", ListId::Gerunds, 30, 5, RefillMode::Replace},
    {"m_rareAdverbs", ListId::RareAdverbs, 3, 1, RefillMode::Replace},
    {"m_verbLeadIns", ListId::VerbLeadIns, 47, 5, RefillMode::Replace},
    {"m_modalLeadIns", ListId::ModalLeadIns, 23, 5, RefillMode::Replace},
    {"m_consequences", ListId::Consequences, 36, 5, RefillMode::Replace},
    {"m_reasons", ListId::Reasons, 34, 5, RefillMode::Replace},
    {"m_thatLeadIns", ListId::ThatLeadIns, 61, 5, RefillMode::Replace},
    {"m_reactions", ListId::Reactions, 26, 5, RefillMode::Replace},
    {"m_relations", ListId::Relations, 37, 1, RefillMode::Replace},
    {"m_cannedSayings", ListId::CannedSayings, 23, 1, RefillMode::Replace},
};

// The name of a list, for messages.
inline std::string NameOf(ListId list)
{
    for (const ListRule& rule : kListRules) {
        if (rule.list == list) {
            return rule.name;
        }
    }
    return "a list the maker does not have";
}

// The texts of a list, position by position.
inline std::vector<std::string> Contents(const CWordList& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetSize(); ++i) {
        texts.push_back(list.WordAt(i));
    }
    return texts;
}

}  // namespace pondermill
