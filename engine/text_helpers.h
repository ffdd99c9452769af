#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Shaping of drawn texts. Case follows the plain ASCII rule: only A-Z and a-z change,
// whatever the locale, so that a saying is the same on every machine.
namespace pondermill {

constexpr char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// a, e, i, o or u in either case; y is not a vowel.
bool IsVowel(char c);
// "an " or "a ": by the first letter, not by the sound ("an unique", "a hippo").
std::string_view ArticleFor(std::string_view word);
// Upper-cases the first character of the word that starts at position of text; the rest
// stays as it is.
void CapitalizeAt(std::string& text, std::size_t position);
// A pair entry is "first, second": these return the text before the first comma and
// the text after the comma and the blank that follows it.
std::string_view PairFirst(std::string_view pair);
std::string_view PairSecond(std::string_view pair);

// Which helpers a recipe applies to a drawn text; with an article, the inner one first.
enum class Shape : std::uint8_t { AsIs, Capitalized, WithArticle, CapitalizedWithArticle, PairFirst, PairSecond };

// Appends text shaped as shape says, without temporary strings.
inline void AppendShaped(std::string& out, std::string_view text, Shape shape)
{
    const std::size_t start = out.size();
    switch (shape) {
    case Shape::AsIs:
    case Shape::Capitalized:
        out += text;
        break;
    case Shape::WithArticle:
    case Shape::CapitalizedWithArticle:
        out += ArticleFor(text);
        out += text;
        break;
    case Shape::PairFirst:
        out += PairFirst(text);
        break;
    case Shape::PairSecond:
        out += PairSecond(text);
        break;
    }
    if (shape == Shape::Capitalized || shape == Shape::CapitalizedWithArticle) {
        CapitalizeAt(out, start);
    }
}

// text shaped as shape says.
inline std::string Shaped(std::string_view text, Shape shape)
{
    std::string shaped;
    AppendShaped(shaped, text, shape);
    return shaped;
}

}  // namespace pondermill
