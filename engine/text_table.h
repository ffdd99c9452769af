#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>

namespace pondermill {

// Every packed text may be read this many bytes past its end, so that it can be copied in
// whole blocks of this size rather than byte by byte.
inline constexpr std::size_t kPackedTextSlack = 16;
// No packed text is longer, which bounds the room a saying needs while it is composed.
inline constexpr std::size_t kLongestPackedText = 120;

// A constant list of texts packed into one block of characters and the offsets at which
// the texts start, and the last one ends. An array of string_views would hold a pointer per
// text, and in a position-independent program each of those is fixed up at every start,
// which costs a page fault per page of them: a command-line tool called once per saying
// notices that.
class CTextTable {
public:
    constexpr CTextTable() = default;
    constexpr CTextTable(const char* characters, const std::uint16_t* starts, std::size_t size)
        : m_characters(characters), m_starts(starts), m_size(size)
    {
    }

    constexpr std::size_t size() const { return m_size; }
    // Readable for kPackedTextSlack bytes beyond its end.
    constexpr std::string_view operator[](std::size_t index) const
    {
        return {m_characters + m_starts[index], std::size_t{m_starts[index + 1]} - m_starts[index]};
    }

private:
    const char* m_characters = nullptr;
    const std::uint16_t* m_starts = nullptr;  // size + 1 of them
    std::size_t m_size = 0;
};

// The table of Texts (an array of string_views), packed at compile time; the array
// itself need not be kept in the program.
template <const auto& Texts>
class CPackedTexts {
    static constexpr std::size_t kCount = std::size(Texts);
    static constexpr std::size_t kLength = [] {
        std::size_t length = 0;
        for (const std::string_view text : Texts) {
            if (text.size() > kLongestPackedText) {
                throw "a text longer than kLongestPackedText";
            }
            length += text.size();
        }
        return length;
    }();
    static_assert(kLength <= std::numeric_limits<std::uint16_t>::max(), "too many characters for 16-bit offsets");

    // The slack after the last text is zeros.
    static constexpr std::array<char, kLength + kPackedTextSlack> kCharacters = [] {
        std::array<char, kLength + kPackedTextSlack> characters{};
        std::size_t end = 0;
        for (const std::string_view text : Texts) {
            for (const char c : text) {
                characters[end++] = c;
            }
        }
        return characters;
    }();
    static constexpr std::array<std::uint16_t, kCount + 1> kStarts = [] {
        std::array<std::uint16_t, kCount + 1> starts{};
        for (std::size_t i = 0; i < kCount; ++i) {
            starts[i + 1] = static_cast<std::uint16_t>(starts[i] + Texts[i].size());
        }
        return starts;
    }();

public:
    static constexpr CTextTable kTable{kCharacters.data(), kStarts.data(), kCount};
};

}  // namespace pondermill
