#include "quoted_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace pondermill {
namespace {

TEST(QuotedText, EscapesWhatCouldBreakTheLineOrDriveTheTerminal)
{
    struct Case {
        std::string text;
        std::string quoted;
    };
    for (const Case& c : {
             Case{"", "''"},
             Case{"plain --text 1", "'plain --text 1'"},
             Case{"1\n2", "'1\\n2'"},
             Case{"a\tb\rc", "'a\\tb\\rc'"},
             Case{"\x1b[31mred", "'\\x1b[31mred'"},
             Case{"\x7f", "'\\x7f'"},
             Case{"back\\slash", "'back\\\\slash'"},
             Case{"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82", "'caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82'"},
             // C1 control CSI, as UTF-8 and as a lone byte.
             Case{"\xc2\x9b"
                  "31m",
                  "'\\xc2\\x9b31m'"},
             Case{"\x9b", "'\\x9b'"},
             // Line and paragraph separators end a line as a newline does.
             Case{"1\xe2\x80\xa8" "2\xe2\x80\xa9", "'1\\xe2\\x80\\xa82\\xe2\\x80\\xa9'"},
             // Not UTF-8: a stray byte, an overlong slash, a cut-off sequence, a surrogate.
             Case{"\xff", "'\\xff'"},
             Case{"\xc0\xaf", "'\\xc0\\xaf'"},
             Case{"\xe2\x82", "'\\xe2\\x82'"},
             Case{"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
             Case{"\xf4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"},
         }) {
        EXPECT_EQ(Quoted(c.text), c.quoted);
    }
}

TEST(QuotedText, CutsLongTextAfterSixtyCharacters)
{
    const std::string sixty(60, 'x');
    struct Case {
        std::string text;
        std::string quoted;
    };
    for (const Case& c : {
             Case{sixty, "'" + sixty + "'"},
             Case{sixty + "y", "'" + sixty + "...'"},
             Case{std::string(131'000, 'z'), "'" + std::string(60, 'z') + "...'"},
             // A character is counted whole, however it is written.
             Case{std::string(59, 'x') + "\xe2\x82\xac\xe2\x82\xac", "'" + std::string(59, 'x') + "\xe2\x82\xac...'"},
             Case{std::string(59, 'x') + "\t\t", "'" + std::string(59, 'x') + "\\t...'"},
         }) {
        EXPECT_EQ(Quoted(c.text), c.quoted);
    }
}

TEST(QuotedText, QuotesTheWholeCharacterThatHoldsAByte)
{
    struct Case {
        std::string_view text;
        std::size_t position;
        std::string quoted;
    };
    for (const Case& c : {
             Case{"in 2026", 3, "'2'"},
             Case{"caf\xc3\xa9!", 3, "'\xc3\xa9'"},
             Case{"caf\xc3\xa9!", 4, "'\xc3\xa9'"},
             Case{"\xe2\x82\xac\xf0\x9f\x99\x82", 5, "'\xf0\x9f\x99\x82'"},
             Case{"a\tb", 1, "'\\t'"},
             // Not a character: the byte alone.
             Case{"\xff\xc3\xa9", 0, "'\\xff'"},
             Case{"\xe2\x82", 1, "'\\x82'"},
         }) {
        EXPECT_EQ(QuotedCharacterAt(c.text, c.position), c.quoted) << c.text << " at " << c.position;
    }
}

}  // namespace
}  // namespace pondermill
