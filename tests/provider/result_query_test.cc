#include "result_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pondermill {
namespace {

constexpr std::size_t kLongestText = 20;

struct QueryCase {
    const char* why;
    std::vector<std::string> terms;
    QueryKind kind;
    std::string text;
};

class ReadQueryTest : public testing::TestWithParam<QueryCase> {};

TEST_P(ReadQueryTest, ReadsWhatTheTermsAskFor)
{
    const QueryCase& expected = GetParam();
    const Query query = ReadQuery(expected.terms, kLongestText);
    EXPECT_EQ(query.kind, expected.kind) << expected.why;
    if (expected.kind == QueryKind::FindText) {
        EXPECT_EQ(query.text, expected.text) << expected.why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Terms, ReadQueryTest,
    testing::Values(
        QueryCase{"the program's name", {"pondermill"}, QueryKind::SayingNow, ""},
        QueryCase{"three letters of a keyword", {"say"}, QueryKind::SayingNow, ""},
        QueryCase{"a keyword in capitals", {"SAYINGS"}, QueryKind::SayingNow, ""},
        QueryCase{"the beginning of the name, mixed case", {"PondER"}, QueryKind::SayingNow, ""},
        QueryCase{"a keyword with room around it", {"  saying\t"}, QueryKind::SayingNow, ""},
        QueryCase{"two letters are a search", {"sa"}, QueryKind::FindText, "sa"},
        QueryCase{"more than a keyword is a search", {"sayingsx"}, QueryKind::FindText, "sayingsx"},
        QueryCase{"a keyword among words is a search", {"saying", "zebra"}, QueryKind::FindText, "saying zebra"},
        QueryCase{"GNOME's split words joined", {"wild", "zebra"}, QueryKind::FindText, "wild zebra"},
        QueryCase{"KRunner's line, its blanks made one", {" wild \t zebra\n"}, QueryKind::FindText, "wild zebra"},
        QueryCase{"one letter", {"z"}, QueryKind::Nothing, ""}, QueryCase{"no terms", {}, QueryKind::Nothing, ""},
        QueryCase{"empty and blank terms", {"", " \t"}, QueryKind::Nothing, ""},
        QueryCase{"one character of two bytes", {"\xc3\xa9"}, QueryKind::Nothing, ""},
        QueryCase{"two characters, one of two bytes", {"n\xc3\xa9"}, QueryKind::FindText, "n\xc3\xa9"},
        QueryCase{"bytes that are no UTF-8 are read as bytes", {"\xff\xfe"}, QueryKind::FindText, "\xff\xfe"},
        QueryCase{"as long as the longest text",
                  {std::string(kLongestText, 'a')},
                  QueryKind::FindText,
                  std::string(kLongestText, 'a')},
        QueryCase{"one byte longer", {std::string(kLongestText + 1, 'a')}, QueryKind::Nothing, ""},
        QueryCase{"longer once joined", {std::string(10, 'a'), std::string(10, 'b')}, QueryKind::Nothing, ""},
        QueryCase{"a very long term", {std::string(1 << 20, 'a')}, QueryKind::Nothing, ""}));

}  // namespace
}  // namespace pondermill
