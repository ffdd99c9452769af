#include "text_finder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace pondermill {
namespace {

bool FoundIn(std::string_view text, std::string_view haystack)
{
    std::array<char, CTextFinder::kReadableBytes> storage;
    storage.fill('e');  // beyond the end: a letter the texts below look for
    std::memcpy(storage.data(), haystack.data(), haystack.size());
    return CTextFinder(text).FoundIn({storage.data(), haystack.size()});
}

TEST(TextFinder, FindsALiteralIgnoringAsciiCase)
{
    struct Case {
        std::string_view text;
        std::string haystack;
        bool found;
    };
    const std::string longest(CTextFinder::kLongestHaystack - 1, 'a');
    for (const Case& c : {
             Case{"love", "Love is love.  Hatred is not.", true},
             Case{"LOVE", "Love is love.", true},
             Case{"is not.", "Love is love.  Hatred is not.", true},
             Case{"not..", "Love is love.  Hatred is not.", false},
             Case{"y.  h", "Love is lovely.  Hatred is not.", true},
             Case{"e", "Be.", true},
             Case{"e", "Ba.", false},
             Case{"Be.x", "Be.", false},
             Case{"Be.", "Be.", true},
             Case{"@", "Be `calm`.", false},  // '@' and '`' differ by the case bit, yet neither is a letter
             Case{"[", "Be {calm}.", false},
             Case{"ab", longest, false},
             Case{"aaab", longest + "b", true},
             Case{"ee", "", false},
         }) {
        EXPECT_EQ(FoundIn(c.text, c.haystack), c.found) << "'" << c.text << "' in '" << c.haystack << "'";
    }
}

TEST(TextFinder, AgreesWithAPlainSearchAtEveryPlace)
{
    // The text at every place of every length, and its near misses.
    const std::string alphabet = "The quick brown fox jumps over the lazy dog, then naps.  Zzz!";
    for (std::size_t length = 1; length <= 5; ++length) {
        for (std::size_t start = 0; start + length <= alphabet.size(); ++start) {
            std::string text = alphabet.substr(start, length);
            EXPECT_TRUE(FoundIn(text, alphabet)) << text;
            text.back() = '#';
            const bool plain = alphabet.find(text) != std::string::npos;
            EXPECT_EQ(FoundIn(text, alphabet), plain) << text;
        }
    }
}

}  // namespace
}  // namespace pondermill
