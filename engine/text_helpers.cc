#include "text_helpers.h"

#include <algorithm>
#include <cstddef>

namespace pondermill {

bool IsVowel(char c)
{
    switch (ToLowerAscii(c)) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
        return true;
    default:
        return false;
    }
}

std::string_view ArticleFor(std::string_view word) { return !word.empty() && IsVowel(word.front()) ? "an " : "a "; }

void CapitalizeAt(std::string& text, std::size_t position)
{
    if (position < text.size()) {
        text[position] = ToUpperAscii(text[position]);
    }
}

// A text without a comma counts as a pair whose first half is all of it and whose
// second half is empty; the vocabulary never gives one. Either half lies within the pair,
// the empty one at its end, so that it can be copied like the pair itself.
std::string_view PairFirst(std::string_view pair) { return pair.substr(0, pair.find(',')); }

std::string_view PairSecond(std::string_view pair)
{
    const std::size_t comma = pair.find(',');
    return pair.substr(comma == std::string_view::npos ? pair.size() : std::min(comma + 2, pair.size()));
}

}  // namespace pondermill
