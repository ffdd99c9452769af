#include "text_finder.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "text_helpers.h"

namespace pondermill {

namespace {

using Block = std::uint8_t __attribute__((vector_size(16)));
constexpr std::size_t kBlocks = CTextFinder::kLongestHaystack / sizeof(Block);
constexpr Block kLanes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

Block Load(const char* bytes)
{
    Block block;
    std::memcpy(&block, bytes, sizeof block);
    return block;
}

Block Filled(std::uint8_t value) { return Block{} + value; }

// Setting this bit lower-cases a letter and folds no other character onto a letter.
std::uint8_t CaseBit(char lowered) { return lowered >= 'a' && lowered <= 'z' ? 0x20 : 0; }

bool EqualIgnoringCase(const char* text, std::string_view lowered)
{
    for (std::size_t i = 0; i < lowered.size(); ++i) {
        if (ToLowerAscii(text[i]) != lowered[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string LoweredAscii(std::string_view text)
{
    std::string lowered;
    for (const char c : text) {
        lowered += ToLowerAscii(c);
    }
    return lowered;
}

CTextFinder::CTextFinder(std::string_view text) : m_lowered(LoweredAscii(text)) {}

bool CTextFinder::FoundIn(std::string_view haystack) const
{
    if (haystack.size() < m_lowered.size()) {
        return false;
    }
    const auto lastStart = static_cast<std::uint8_t>(haystack.size() - m_lowered.size());
    const std::size_t lastOffset = m_lowered.size() - 1;
    const Block first = Filled(static_cast<std::uint8_t>(m_lowered.front()));
    const Block last = Filled(static_cast<std::uint8_t>(m_lowered.back()));
    const Block firstFold = Filled(CaseBit(m_lowered.front()));
    const Block lastFold = Filled(CaseBit(m_lowered.back()));

    // Every block, whatever the saying's length, so that no branch depends on it.
    std::array<Block, kBlocks> candidates;
    Block any = {};
    for (std::size_t i = 0; i < kBlocks; ++i) {
        const std::size_t start = i * sizeof(Block);
        const Block atFirst = reinterpret_cast<Block>((Load(haystack.data() + start) | firstFold) == first);
        const Block atLast = reinterpret_cast<Block>((Load(haystack.data() + start + lastOffset) | lastFold) == last);
        const Block inside = reinterpret_cast<Block>(kLanes + static_cast<std::uint8_t>(start) <= lastStart);
        candidates[i] = atFirst & atLast & inside;
        any |= candidates[i];
    }
    std::uint64_t halves[2];
    std::memcpy(halves, &any, sizeof halves);
    if ((halves[0] | halves[1]) == 0) {
        return false;
    }

    // A candidate is a byte of all ones; its place is its first bit's over 8.
    std::array<std::uint64_t, 2 * kBlocks> words;
    std::memcpy(words.data(), candidates.data(), sizeof words);
    for (std::size_t word = 0; word < words.size(); ++word) {
        for (std::uint64_t bits = words[word]; bits != 0; bits &= bits - 1) {
            const auto bit = static_cast<std::size_t>(__builtin_ctzll(bits));
            bits &= ~(std::uint64_t{0x7f} << bit);
            if (EqualIgnoringCase(haystack.data() + 8 * word + bit / 8, m_lowered)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace pondermill
