#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pondermill {

// text with A-Z lowered, as a finder compares texts.
std::string LoweredAscii(std::string_view text);

// Finds a text in a saying, ignoring ASCII case. A whole saying is tested at once, in
// blocks of 16 characters, for places where the text's first and last characters sit;
// only there is the rest compared.
class CTextFinder {
public:
    // The longest text searched; every saying fits.
    static constexpr std::size_t kLongestHaystack = 96;
    // How many bytes from its start a searched text must be readable.
    static constexpr std::size_t kReadableBytes = 2 * kLongestHaystack;

    // text must not be empty.
    explicit CTextFinder(std::string_view text);

    // haystack: at most kLongestHaystack characters, in storage readable for kReadableBytes.
    bool FoundIn(std::string_view haystack) const;

private:
    std::string m_lowered;
};

}  // namespace pondermill
