#include "word_list.h"

#include <stdexcept>

namespace pondermill {

CWordList::CWordList(CTextTable stock) : m_stock(stock)
{
    if (m_stock.size() > std::size_t{std::numeric_limits<Handle>::max()} + 1) {
        throw std::length_error("word list stock too large");
    }
}

void CWordList::Add(std::string_view text)
{
    if (m_copies.size() >= 2 * m_copiesInUse + 16 || HandlesExhausted()) {
        DropUnusedCopies();
    }
    if (HandlesExhausted()) {
        throw std::length_error("word list full");
    }
    m_copies.emplace_back(text);
    // If the entry cannot be stored, the copy is left unused and the list is unchanged.
    m_entries.push_back(static_cast<Handle>(m_stock.size() + m_copies.size() - 1));
    ++m_copiesInUse;
}

void CWordList::AddStock()
{
    m_entries.reserve(m_entries.size() + m_stock.size());
    for (std::size_t handle = 0; handle < m_stock.size(); ++handle) {
        m_entries.push_back(static_cast<Handle>(handle));
    }
}

void CWordList::RemoveAll()
{
    m_entries.clear();
    m_copies.clear();
    m_copiesInUse = 0;
}

void CWordList::RemoveAt(int index)
{
    if (index < 0 || index >= GetSize()) {
        return;
    }
    const auto position = m_entries.begin() + index;
    if (IsCopy(*position)) {
        --m_copiesInUse;
    }
    m_entries.erase(position);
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
    return TextOf(m_entries[static_cast<std::size_t>(index)]);
}

std::string_view CWordList::TextOf(Handle handle) const
{
    return IsCopy(handle) ? std::string_view(m_copies[handle - m_stock.size()]) : m_stock[handle];
}

// Keeps the storage of copied texts proportional to the entries that still use them.
void CWordList::DropUnusedCopies()
{
    std::vector<std::string> kept;
    kept.reserve(m_copiesInUse);
    for (Handle& handle : m_entries) {
        if (IsCopy(handle)) {
            kept.push_back(std::move(m_copies[handle - m_stock.size()]));
            handle = static_cast<Handle>(m_stock.size() + kept.size() - 1);
        }
    }
    m_copies = std::move(kept);
}

}  // namespace pondermill
