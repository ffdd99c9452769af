#include "text_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace pondermill {
namespace {

TEST(TextHelpers, VowelsAreAEIOUInEitherCaseOnly)
{
    for (char c : std::string_view("AaEeIiOoUu")) {
        EXPECT_TRUE(IsVowel(c)) << c;
    }
    for (char c : std::string_view("yYh,B \xe9")) {
        EXPECT_FALSE(IsVowel(c)) << c;
    }
}

TEST(TextHelpers, ShapesWords)
{
    struct Case {
        std::string actual;
        std::string_view expected;
    };
    const Case cases[] = {
        {Shaped("urchin", Shape::WithArticle), "an urchin"},
        {Shaped("elephant", Shape::WithArticle), "an elephant"},
        {Shaped("hippo", Shape::WithArticle), "a hippo"},
        {Shaped("unique", Shape::WithArticle), "an unique"},  // by the letter, not the sound
        {Shaped("hummingbird", Shape::WithArticle), "a hummingbird"},
        {Shaped("your mother", Shape::Capitalized), "Your mother"},
        {Shaped("perhaps,", Shape::Capitalized), "Perhaps,"},
        {Shaped("Thanksgiving dinner, turkey", Shape::Capitalized), "Thanksgiving dinner, turkey"},
        {Shaped("\xe9t\xe9", Shape::Capitalized), "\xe9t\xe9"},  // no locale: bytes above 127 stay
        {Shaped("octopus", Shape::CapitalizedWithArticle), "An octopus"},
        {std::string(PairFirst("hammer, nail")), "hammer"},
        {std::string(PairSecond("hammer, nail")), "nail"},
        {std::string(PairFirst("pair of gloves, pair of socks")), "pair of gloves"},
        {std::string(PairSecond("pair of gloves, pair of socks")), "pair of socks"},
        {std::string(PairFirst("hurt, hurt")), "hurt"},
        {std::string(PairSecond("hurt, hurt")), "hurt"},
        {std::string(PairSecond("Thanksgiving dinner, turkey")), "turkey"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

// The composer copies a half in whole blocks, reading past its end into the rest of the
// pair: so even an empty half must lie within the pair.
TEST(TextHelpers, BothHalvesOfAPairLieWithinIt)
{
    for (const std::string_view pair : {"hammer, nail", "no comma", "ends in a comma,", ""}) {
        for (const std::string_view half : {PairFirst(pair), PairSecond(pair)}) {
            EXPECT_TRUE(half.data() >= pair.data() && half.data() + half.size() <= pair.data() + pair.size())
                << "'" << pair << "'";
        }
    }
    EXPECT_EQ(PairSecond("no comma"), "");
}

}  // namespace
}  // namespace pondermill
