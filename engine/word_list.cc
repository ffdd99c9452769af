#include "word_list.h"

#include <array>
#include <cstring>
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
    const std::size_t roomNeeded = m_size + m_stock.size() + kEntriesPerBlock;
    if (m_entries.size() < roomNeeded) {
        m_entries.resize(roomNeeded);
    }
    for (std::size_t position = 0; position < m_stock.size(); ++position) {
        m_entries[m_size++] = static_cast<StockPosition>(position);
    }
}

std::string_view CWordList::Draw(CRandomSource& random)
{
    if (m_size == 0) {
        return kNoWord;
    }
    const auto number = static_cast<std::uint32_t>(random.Next());
    const auto index = RandomRemainder(number, static_cast<std::uint32_t>(m_size));
    const std::string_view text = m_stock[m_entries[index]];
    CloseGap(index);
    return text;
}

// Each block is read whole before it is written one entry to the left, so the compiler moves
// it through registers: a call to memmove costs more than the copy. With one block per gap
// for most lists, the loop's end is foreseen rather than mispredicted at nearly every draw.
void CWordList::CloseGap(std::size_t index)
{
    StockPosition* const entries = m_entries.data();
    const std::size_t last = --m_size;
    for (std::size_t i = index; i < last; i += kEntriesPerBlock) {
        std::array<StockPosition, kEntriesPerBlock> block;
        std::memcpy(block.data(), entries + i + 1, sizeof block);
        std::memcpy(entries + i, block.data(), sizeof block);
    }
}

std::string_view CWordList::TextAt(int index) const
{
    if (index < 0 || index >= GetSize()) {
        return kNoWord;
    }
    return m_stock[m_entries[static_cast<std::size_t>(index)]];
}

}  // namespace pondermill
