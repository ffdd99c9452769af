#include "word_list.h"

#include <limits>
#include <stdexcept>

#include "random_remainder.h"

namespace pondermill {

CWordList::CWordList(CTextTable stock) : m_stock(stock)
{
    if (m_stock.size() > std::size_t{std::numeric_limits<StockPosition>::max()} + 1) {
        throw std::length_error("word list stock too large");
    }
}

void CWordList::AddStock()
{
    m_entries.reserve(m_entries.size() + m_stock.size());
    for (std::size_t position = 0; position < m_stock.size(); ++position) {
        m_entries.push_back(static_cast<StockPosition>(position));
    }
}

void CWordList::RemoveAt(int index)
{
    if (index < 0 || index >= GetSize()) {
        return;
    }
    m_entries.erase(m_entries.begin() + index);
}

std::string_view CWordList::Draw(CRandomSource& random)
{
    if (m_entries.empty()) {
        return kNoWord;
    }
    const auto number = static_cast<std::uint32_t>(random.Next());
    const auto index = RandomRemainder(number, static_cast<std::uint32_t>(m_entries.size()));
    const std::string_view text = m_stock[m_entries[index]];
    m_entries.erase(m_entries.begin() + index);
    return text;
}

std::string_view CWordList::TextAt(int index) const
{
    if (index < 0 || index >= GetSize()) {
        return kNoWord;
    }
    return m_stock[m_entries[static_cast<std::size_t>(index)]];
}

}  // namespace pondermill
