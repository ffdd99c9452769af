#pragma once

// What the engine tests know of the maker's lists, independently of the engine's own tables.
#include <string>
#include <vector>

#include "saying_maker.h"
#include "word_list.h"

namespace pondermill {

using ListMember = CWordList CSayingMaker::*;

enum class RefillMode { Replace, Append };

struct ListRule {
    const char* name;
    ListMember list;
    int vocabularySize;
    int threshold;
    RefillMode mode;
};

// The maker's lists in declaration order: the size of each one's vocabulary, the size below
// which a refill tops it up, and how.
inline const ListRule kListRules[] = {
    {"m_singularNouns", &CSayingMaker::m_singularNouns, 94, 5, RefillMode::Replace},
    {"m_nounPairs", &CSayingMaker::m_nounPairs, 83, 5, RefillMode::Replace},
    {"m_things", &CSayingMaker::m_things, 227, 5, RefillMode::Replace},
    {"m_abstractNouns", &CSayingMaker::m_abstractNouns, 86, 5, RefillMode::Replace},
    {"m_activities", &CSayingMaker::m_activities, 35, 5, RefillMode::Append},
    {"m_people", &CSayingMaker::m_people, 99, 5, RefillMode::Replace},
    {"m_subjects", &CSayingMaker::m_subjects, 24, 5, RefillMode::Append},
    {"m_verbs", &CSayingMaker::m_verbs, 318, 5, RefillMode::Replace},
    {"m_verbParticiples", &CSayingMaker::m_verbParticiples, 84, 5, RefillMode::Replace},
    {"m_adjectives", &CSayingMaker::m_adjectives, 180, 5, RefillMode::Replace},
    {"m_qualities", &CSayingMaker::m_qualities, 14, 5, RefillMode::Append},
    {"m_moods", &CSayingMaker::m_moods, 33, 5, RefillMode::Append},
    {"m_oftenAdverbs", &CSayingMaker::m_oftenAdverbs, 4, 1, RefillMode::Replace},
    {"m_gerunds", &CSayingMaker::m_gerunds, 30, 5, RefillMode::Replace},
    {"m_rareAdverbs", &CSayingMaker::m_rareAdverbs, 3, 1, RefillMode::Replace},
    {"m_verbLeadIns", &CSayingMaker::m_verbLeadIns, 47, 5, RefillMode::Replace},
    {"m_modalLeadIns", &CSayingMaker::m_modalLeadIns, 23, 5, RefillMode::Replace},
    {"m_consequences", &CSayingMaker::m_consequences, 36, 5, RefillMode::Replace},
    {"m_reasons", &CSayingMaker::m_reasons, 34, 5, RefillMode::Replace},
    {"m_thatLeadIns", &CSayingMaker::m_thatLeadIns, 61, 5, RefillMode::Replace},
    {"m_reactions", &CSayingMaker::m_reactions, 26, 5, RefillMode::Replace},
    {"m_relations", &CSayingMaker::m_relations, 37, 1, RefillMode::Replace},
    {"m_cannedSayings", &CSayingMaker::m_cannedSayings, 23, 1, RefillMode::Replace},
};

// The name of a list, for messages.
inline std::string NameOf(ListMember list)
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
