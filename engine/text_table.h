#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>

namespace pondermill {

// A constant list of texts packed into one block of characters and the offsets at which
// the texts end. An array of string_views would hold a pointer per text, and in a
// position-independent program each of those is fixed up at every start, which costs a
// page fault per page of them: a command-line tool called once per saying notices that.
class CTextTable {
public:
    constexpr CTextTable() = default;
    constexpr CTextTable(const char* characters, const std::uint16_t* ends, std::size_t size)
        : m_characters(characters), m_ends(ends), m_size(size)
    {
    }

    constexpr std::size_t size() const { return m_size; }
    constexpr std::string_view operator[](std::size_t index) const
    {
        const std::size_t begin = index == 0 ? 0 : m_ends[index - 1];
        return {m_characters + begin, m_ends[index] - begin};
    }

private:
    const char* m_characters = nullptr;
    const std::uint16_t* m_ends = nullptr;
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
            length += text.size();
        }
        return length;
    }();
    static_assert(kLength <= std::numeric_limits<std::uint16_t>::max(), "too many characters for 16-bit offsets");

    static constexpr std::array<char, kLength> kCharacters = [] {
        std::array<char, kLength> characters{};
        std::size_t end = 0;
        for (const std::string_view text : Texts) {
            for (const char c : text) {
                characters[end++] = c;
            }
        }
        return characters;
    }();
    static constexpr std::array<std::uint16_t, kCount> kEnds = [] {
        std::array<std::uint16_t, kCount> ends{};
        std::size_t end = 0;
        for (std::size_t i = 0; i < kCount; ++i) {
            end += Texts[i].size();
            ends[i] = static_cast<std::uint16_t>(end);
        }
        return ends;
    }();

public:
    static constexpr CTextTable kTable{kCharacters.data(), kEnds.data(), kCount};
};

}  // namespace pondermill
