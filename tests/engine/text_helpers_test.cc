#include "text_helpers.h"

#include <gtest/gtest.h>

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
        {WithArticle("urchin"), "an urchin"},
        {WithArticle("elephant"), "an elephant"},
        {WithArticle("hippo"), "a hippo"},
        {WithArticle("unique"), "an unique"},  // by the letter, not the sound
        {WithArticle("hummingbird"), "a hummingbird"},
        {Capitalize("your mother"), "Your mother"},
        {Capitalize("perhaps,"), "Perhaps,"},
        {Capitalize("Thanksgiving dinner, turkey"), "Thanksgiving dinner, turkey"},
        {Capitalize("\xe9t\xe9"), "\xe9t\xe9"},  // no locale: bytes above 127 stay
        {Capitalize(WithArticle("octopus")), "An octopus"},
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

}  // namespace
}  // namespace pondermill
