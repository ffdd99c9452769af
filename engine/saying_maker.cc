#include "saying_maker.h"

#include <cstddef>
#include <ctime>
#include <utility>

#include "maker_composer.h"
#include "recipe_interpreter.h"

namespace pondermill {

namespace {

WordLists ListsOnTheirVocabulary()
{
    return []<std::size_t... I>(std::index_sequence<I...>)
    {
        return WordLists{CWordList(VocabularyOf(static_cast<ListId>(I)))...};
    }
    (std::make_index_sequence<kListCount>());
}

}  // namespace

// The one place where the clock is read: a run's sayings follow from this second.
CSayingMaker::CSayingMaker() : CSayingMaker(static_cast<std::uint32_t>(std::time(nullptr))) {}

CSayingMaker::CSayingMaker(std::uint32_t seed) : m_lists(ListsOnTheirVocabulary()), m_random(seed) {}

void CSayingMaker::RefillLists()
{
    // Unrolled, the steps' lists and thresholds become constants: this runs before every saying.
#pragma GCC unroll 32
    for (const WordStock& stock : kWordStock) {
        CWordList& list = List(stock.list);
        if (list.GetSize() >= stock.threshold) {
            continue;
        }
        if (stock.mode == RefillMode::Replace) {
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
    CMakerComposer composer(m_lists, m_random);
    const int templateNumber = ComposeSaying(composer);
    text += composer.Saying();
    return {templateNumber, static_cast<int>(m_random.NumbersTaken() - takenBefore)};
}

}  // namespace pondermill
