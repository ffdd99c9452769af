#include "full_lists.h"

#include <stdexcept>
#include <string_view>

#include "random_remainder.h"
#include "text_helpers.h"
#include "text_table.h"

namespace pondermill {

CFullLists::CFullLists()
{
    std::size_t textBytes = kEntryTextSlack;
    for (const WordStock& stock : kWordStock) {
        for (std::size_t position = 0; position < stock.vocabulary->size(); ++position) {
            textBytes += (*stock.vocabulary)[position].size();
        }
    }
    // Reserved in full, so that the entries' pointers stay valid while it fills.
    m_texts.reserve(textBytes);

    for (const WordStock& stock : kWordStock) {
        const CTextTable& vocabulary = *stock.vocabulary;
        List& list = m_lists[IndexOf(stock.list)];
        for (std::size_t position = 0; position < vocabulary.size(); ++position) {
            const std::string_view word = vocabulary[position];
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
