#pragma once

#include <span>
#include <string_view>

// The built-in texts of the 23 word lists, one constant table per list.
namespace pondermill::vocabulary {

extern const std::span<const std::string_view> kSingularNouns;
extern const std::span<const std::string_view> kNounPairs;
extern const std::span<const std::string_view> kThings;
extern const std::span<const std::string_view> kAbstractNouns;
extern const std::span<const std::string_view> kActivities;
extern const std::span<const std::string_view> kPeople;
extern const std::span<const std::string_view> kSubjects;
extern const std::span<const std::string_view> kAdjectives;
extern const std::span<const std::string_view> kQualities;
extern const std::span<const std::string_view> kMoods;
extern const std::span<const std::string_view> kVerbs;
extern const std::span<const std::string_view> kVerbParticiples;
extern const std::span<const std::string_view> kOftenAdverbs;
extern const std::span<const std::string_view> kGerunds;
extern const std::span<const std::string_view> kRareAdverbs;
extern const std::span<const std::string_view> kVerbLeadIns;
extern const std::span<const std::string_view> kModalLeadIns;
extern const std::span<const std::string_view> kConsequences;
extern const std::span<const std::string_view> kReasons;
extern const std::span<const std::string_view> kThatLeadIns;
extern const std::span<const std::string_view> kReactions;
extern const std::span<const std::string_view> kRelations;
extern const std::span<const std::string_view> kCannedSayings;

}  // namespace pondermill::vocabulary
