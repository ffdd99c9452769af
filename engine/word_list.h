#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "random_source.h"
#include "text_table.h"

namespace pondermill {

namespace detail {
inline constexpr std::string_view kNoWordTexts[] = {"______"};
}  // namespace detail

// What Draw and WordAt give for a position that holds no entry; packed like any entry,
// so it too may be copied in whole blocks.
inline constexpr std::string_view kNoWord = CPackedTexts<detail::kNoWordTexts>::kTable[0];

// An ordered list of texts from which Draw takes one at random.
//
// A list holds texts of its constant stock only, which it never copies: its entries are
// 2-byte positions in the stock, so that removing one (which shifts the rest) stays cheap.
// A stock therefore holds at most 65,536 texts. The rest is shifted in whole blocks, which
// may read and write one block past the last entry: the entries' storage keeps that room
// as part of its size, so a copied list keeps it too.
class CWordList {
public:
    // stock: the constant texts that AddStock appends; they must outlive the list.
    explicit CWordList(CTextTable stock);

    int GetSize() const { return static_cast<int>(m_size); }

    // Appends every text of the stock, in stock order, after the entries already held.
    void AddStock();
    void RemoveAll() { m_size = 0; }
    std::string WordAt(int index) const { return std::string(TextAt(index)); }

    // Removes an entry chosen by the next number of random and returns its text; kNoWord
    // for an empty list, which takes no number. The view lives as long as the stock, and
    // may be read kPackedTextSlack bytes beyond its end.
    std::string_view Draw(CRandomSource& random);

private:
    using StockPosition = std::uint16_t;

    // Entries shifted at once when a gap is closed: most lists hold fewer, so one block
    // closes any gap in them.
    static constexpr std::size_t kEntriesPerBlock = 64;

    std::string_view TextAt(int index) const;
    void CloseGap(std::size_t index);

    CTextTable m_stock;
    std::vector<StockPosition> m_entries;  // m_size entries, then at least a block of room
    std::size_t m_size = 0;
};

}  // namespace pondermill
