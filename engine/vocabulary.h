#pragma once

#include "text_table.h"

// The built-in texts of the 23 word lists, one constant table per list.
namespace pondermill::vocabulary {

extern const CTextTable kSingularNouns;
extern const CTextTable kNounPairs;
extern const CTextTable kThings;
extern const CTextTable kAbstractNouns;
extern const CTextTable kActivities;
extern const CTextTable kPeople;
extern const CTextTable kSubjects;
extern const CTextTable kAdjectives;
extern const CTextTable kQualities;
extern const CTextTable kMoods;
extern const CTextTable kVerbs;
extern const CTextTable kVerbParticiples;
extern const CTextTable kOftenAdverbs;
extern const CTextTable kGerunds;
extern const CTextTable kRareAdverbs;
extern const CTextTable kVerbLeadIns;
extern const CTextTable kModalLeadIns;
extern const CTextTable kConsequences;
extern const CTextTable kReasons;
extern const CTextTable kThatLeadIns;
extern const CTextTable kReactions;
extern const CTextTable kRelations;
extern const CTextTable kCannedSayings;

}  // namespace pondermill::vocabulary
