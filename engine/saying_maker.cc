#include "saying_maker.h"

#include <ctime>

#include "maker_composer.h"
#include "recipe_interpreter.h"
#include "vocabulary.h"

namespace pondermill {

namespace {

enum class RefillMode {
    Replace,  // drop what is left, then take the whole vocabulary
    Append,   // keep what is left, in place, and take the whole vocabulary after it
};

struct RefillStep {
    CWordList CSayingMaker::*list;
    int threshold;  // a list holding fewer entries than this is refilled
    RefillMode mode;
};

// The lists in the order in which they are refilled; each step touches only its own list.
constexpr RefillStep kRefillSteps[] = {
    {&CSayingMaker::m_cannedSayings, 1, RefillMode::Replace},
    {&CSayingMaker::m_singularNouns, 5, RefillMode::Replace},
    {&CSayingMaker::m_nounPairs, 5, RefillMode::Replace},
    {&CSayingMaker::m_people, 5, RefillMode::Replace},
    {&CSayingMaker::m_things, 5, RefillMode::Replace},
    {&CSayingMaker::m_abstractNouns, 5, RefillMode::Replace},
    {&CSayingMaker::m_activities, 5, RefillMode::Append},
    {&CSayingMaker::m_subjects, 5, RefillMode::Append},
    {&CSayingMaker::m_verbs, 5, RefillMode::Replace},
    {&CSayingMaker::m_gerunds, 5, RefillMode::Replace},
    {&CSayingMaker::m_verbParticiples, 5, RefillMode::Replace},
    {&CSayingMaker::m_adjectives, 5, RefillMode::Replace},
    {&CSayingMaker::m_moods, 5, RefillMode::Append},
    {&CSayingMaker::m_qualities, 5, RefillMode::Append},
    {&CSayingMaker::m_rareAdverbs, 1, RefillMode::Replace},
    {&CSayingMaker::m_oftenAdverbs, 1, RefillMode::Replace},
    {&CSayingMaker::m_verbLeadIns, 5, RefillMode::Replace},
    {&CSayingMaker::m_modalLeadIns, 5, RefillMode::Replace},
    {&CSayingMaker::m_reasons, 5, RefillMode::Replace},
    {&CSayingMaker::m_consequences, 5, RefillMode::Replace},
    {&CSayingMaker::m_thatLeadIns, 5, RefillMode::Replace},
    {&CSayingMaker::m_reactions, 5, RefillMode::Replace},
    {&CSayingMaker::m_relations, 1, RefillMode::Replace},
};

}  // namespace

// The one place where the clock is read: a run's sayings follow from this second.
CSayingMaker::CSayingMaker() : CSayingMaker(static_cast<std::uint32_t>(std::time(nullptr))) {}

CSayingMaker::CSayingMaker(std::uint32_t seed)
    : m_singularNouns(vocabulary::kSingularNouns),
      m_nounPairs(vocabulary::kNounPairs),
      m_things(vocabulary::kThings),
      m_abstractNouns(vocabulary::kAbstractNouns),
      m_activities(vocabulary::kActivities),
      m_people(vocabulary::kPeople),
      m_subjects(vocabulary::kSubjects),
      m_verbs(vocabulary::kVerbs),
      m_verbParticiples(vocabulary::kVerbParticiples),
      m_adjectives(vocabulary::kAdjectives),
      m_qualities(vocabulary::kQualities),
      m_moods(vocabulary::kMoods),
      m_oftenAdverbs(vocabulary::kOftenAdverbs),
      m_gerunds(vocabulary::kGerunds),
      m_rareAdverbs(vocabulary::kRareAdverbs),
      m_verbLeadIns(vocabulary::kVerbLeadIns),
      m_modalLeadIns(vocabulary::kModalLeadIns),
      m_consequences(vocabulary::kConsequences),
      m_reasons(vocabulary::kReasons),
      m_thatLeadIns(vocabulary::kThatLeadIns),
      m_reactions(vocabulary::kReactions),
      m_relations(vocabulary::kRelations),
      m_cannedSayings(vocabulary::kCannedSayings),
      m_random(seed)
{
}

void CSayingMaker::RefillLists()
{
    // Unrolled, the steps' lists and thresholds become constants: this runs before every saying.
#pragma GCC unroll 32
    for (const RefillStep& step : kRefillSteps) {
        CWordList& list = this->*step.list;
        if (list.GetSize() >= step.threshold) {
            continue;
        }
        if (step.mode == RefillMode::Replace) {
            list.RemoveAll();
        }
        list.AddStock();
    }
}

std::string CSayingMaker::MakeSaying()
{
    std::string saying;
    AppendSaying(saying);
    return saying;
}

SayingCost CSayingMaker::AppendSaying(std::string& text)
{
    const std::uint64_t takenBefore = m_random.NumbersTaken();
    RefillLists();
    CMakerComposer composer(*this, m_random);
    const int templateNumber = ComposeSaying(composer);
    text += composer.Saying();
    return {templateNumber, static_cast<int>(m_random.NumbersTaken() - takenBefore)};
}

SayingTrace CSayingMaker::MakeTracedSaying()
{
    SayingTrace trace;
    static_cast<SayingCost&>(trace) = AppendSaying(trace.saying);
    return trace;
}

}  // namespace pondermill
