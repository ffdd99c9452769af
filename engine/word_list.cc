#include "word_list.h"

#include <limits>
#include <stdexcept>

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
    const int size = GetSize();
    const int index = size > 0 ? random.Next() % size : -1;
    const std::string_view text = TextAt(index);
    RemoveAt(index);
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
