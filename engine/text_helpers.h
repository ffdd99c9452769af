#pragma once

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
std::string WithArticle(std::string_view word);
// Upper-cases the first character only; the rest stays as it is.
std::string Capitalize(std::string_view word);
// Capitalize in place, for the word that starts at position of text.
void CapitalizeAt(std::string& text, std::size_t position);
// A pair entry is "first, second": these return the text before the first comma and
// the text after the comma and the blank that follows it.
std::string_view PairFirst(std::string_view pair);
std::string_view PairSecond(std::string_view pair);

}  // namespace pondermill
