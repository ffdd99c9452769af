#include "text_automaton.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pondermill {
namespace {

bool Holds(std::string_view text, std::string_view saying)
{
    const CTextAutomaton automaton(text);
    return automaton.Read(0, saying) == automaton.Found();
}

TEST(TextAutomaton, FindsALiteralIgnoringAsciiCase)
{
    struct Case {
        std::string_view text;
        std::string_view saying;
        bool holds;
    };
    for (const Case& c : {
             Case{"love", "Love is love.  Hatred is not.", true},
             Case{"LOVE", "Love is love.", true},
             Case{"is not.", "Love is love.  Hatred is not.", true},
             Case{"not..", "Love is love.  Hatred is not.", false},
             Case{"y.  h", "Love is lovely.  Hatred is not.", true},
             Case{"Be.x", "Be.", false},
             Case{"Be.", "Be.", true},
             Case{"@", "Be `calm`.", false},  // '@' and '`' differ by the case bit, yet neither is a letter
             Case{"[", "Be {calm}.", false},
             // A mismatch after a partial match goes back only as far as the text repeats itself.
             Case{"aab", "aaab", true},
             Case{"abab", "abaabab", true},
             Case{"abac", "ababac", true},
             Case{"abac", "abab ac", false},
             // Once read, the text stays found.
             Case{"is", "This is all.", true},
             Case{"ee", "", false},
         }) {
        EXPECT_EQ(Holds(c.text, c.saying), c.holds) << "'" << c.text << "' in '" << c.saying << "'";
    }
}

// A search reads a saying piece by piece from precomputed states: read in two pieces, from
// the state the first one reaches, a saying must give what it gives read at once, and that
// must be what a plain search says.
TEST(TextAutomaton, ReadingInPiecesAgreesWithAPlainSearch)
{
    const std::string saying = "The quick brown fox jumps over the lazy dog, then naps.  Zzz! abababc aab";
    const std::string lowered = LoweredAscii(saying);
    for (std::size_t length = 1; length <= 6; ++length) {
        for (std::size_t start = 0; start + length <= saying.size(); ++start) {
            for (std::string text : {saying.substr(start, length), saying.substr(start, length - 1) + "#"}) {
                const CTextAutomaton automaton(text);
                const bool plain = lowered.find(LoweredAscii(text)) != std::string::npos;
                for (std::size_t split = 0; split <= saying.size(); split += 7) {
                    const CTextAutomaton::State middle = automaton.Read(0, saying.substr(0, split));
                    EXPECT_EQ(automaton.Read(middle, saying.substr(split)) == automaton.Found(), plain)
                        << "'" << text << "' split at " << split;
                }
            }
        }
    }
}

TEST(TextAutomaton, RefusesTextsWhoseStatesWouldNotFit)
{
    EXPECT_THROW(CTextAutomaton(""), std::length_error);
    EXPECT_THROW(CTextAutomaton(std::string(CTextAutomaton::kLongestText + 1, 'a')), std::length_error);
    const CTextAutomaton longest(std::string(CTextAutomaton::kLongestText, 'a'));
    EXPECT_EQ(longest.Read(0, std::string(CTextAutomaton::kLongestText, 'A')), longest.Found());
}

}  // namespace
}  // namespace pondermill
