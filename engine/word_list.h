#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "random_source.h"
#include "text_table.h"

namespace pondermill {

// What Draw and WordAt give for a position that holds no entry.
inline constexpr std::string_view kNoWord = "______";

// An ordered list of texts from which Draw takes one at random.
//
// Entries are 2-byte handles so that removing one (which shifts the rest) stays cheap:
// a handle either names a text of the list's constant stock, which is never copied,
// or a copy that the list made when the text was added. A list therefore holds at most
// 65,536 stock texts and copies together; Add beyond that throws std::length_error.
class CWordList {
public:
    CWordList() = default;
    // stock: constant texts that AddStock appends by reference; they must outlive the list.
    explicit CWordList(CTextTable stock);

    int GetSize() const { return static_cast<int>(m_entries.size()); }

    // Appends a copy of text.
    void Add(std::string_view text);
    // Appends every text of the stock, in stock order.
    void AddStock();
    void RemoveAll();
    // Removes the entry at index, closing the gap; any other index changes nothing.
    void RemoveAt(int index);
    std::string WordAt(int index) const { return std::string(TextAt(index)); }

    // Removes an entry chosen by the next number of random and returns its text; kNoWord
    // for an empty list, which takes no number. The view stays valid until the list's next
    // Add or RemoveAll.
    std::string_view Draw(CRandomSource& random);

private:
    using Handle = std::uint16_t;

    std::string_view TextAt(int index) const;
    std::string_view TextOf(Handle handle) const;
    bool IsCopy(Handle handle) const { return handle >= m_stock.size(); }
    // True when a further copy would need a handle beyond the largest one.
    bool HandlesExhausted() const { return m_stock.size() + m_copies.size() > std::numeric_limits<Handle>::max(); }
    void DropUnusedCopies();

    CTextTable m_stock;
    std::vector<Handle> m_entries;
    // Texts added by Add; a handle h >= stock size names m_copies[h - stock size].
    // Copies of removed entries linger until DropUnusedCopies, so views stay valid.
    std::vector<std::string> m_copies;
    std::size_t m_copiesInUse = 0;
};

}  // namespace pondermill
