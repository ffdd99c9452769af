#include "full_lists.h"

#include <stdexcept>
#include <string>

#include "random_remainder.h"
#include "saying_maker.h"
#include "text_table.h"
#include "text_helpers.h"

namespace pondermill {

CFullLists::CFullLists()
{
    CSayingMaker maker(0);
    maker.RefillLists();

    std::size_t textBytes = kEntryTextSlack;
    for (std::size_t i = 0; i < kDrawnListCount; ++i) {
        const CWordList& list = maker.*detail::kDrawnLists.lists[i];
        for (int position = 0; position < list.GetSize(); ++position) {
            textBytes += list.WordAt(position).size();
        }
    }
    // Reserved in full, so that the entries' pointers stay valid while it fills.
    m_texts.reserve(textBytes);

    for (std::size_t i = 0; i < kDrawnListCount; ++i) {
        const CWordList& source = maker.*detail::kDrawnLists.lists[i];
        List& list = m_lists[i];
        for (int position = 0; position < source.GetSize(); ++position) {
            const std::string word = source.WordAt(position);
            if (word.empty() || word.size() > kLongestPackedText) {
                throw std::length_error("a vocabulary entry is empty or too long to lay out");
            }
            list.entries.push_back({m_texts.data() + m_texts.size(), static_cast<std::uint8_t>(word.size()),
                                    static_cast<std::uint8_t>(PairFirst(word).size()),
                                    static_cast<std::uint8_t>(word.size() - PairSecond(word).size())});
            m_texts.insert(m_texts.end(), word.begin(), word.end());
        }
        if (list.entries.size() < list.divisors.size() || list.entries.size() > kLargestExactDivisor) {
            throw std::length_error("a full list is too short or too long for its draws");
        }
        for (std::size_t taken = 0; taken < list.divisors.size(); ++taken) {
            const auto divisor = static_cast<std::uint32_t>(list.entries.size() - taken);
            list.divisors[taken] = divisor;
            list.reciprocals[taken] = ReciprocalOf(divisor);
        }
    }
    m_texts.resize(textBytes);
}

}  // namespace pondermill
