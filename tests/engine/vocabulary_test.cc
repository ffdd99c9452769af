#include "vocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ranges>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pondermill::vocabulary {
namespace {

struct ListFacts {
    const char* name;
    CTextTable texts;
    std::size_t size;
    std::size_t distinct;  // fewer than size where a text stands twice on purpose
    bool pairs;            // entries of the form "first, second"
};

const ListFacts kLists[] = {
    {"singular nouns", kSingularNouns, 94, 94, false},
    {"noun pairs", kNounPairs, 83, 83, true},
    {"things", kThings, 227, 227, false},
    {"abstract nouns", kAbstractNouns, 86, 86, false},
    {"activities", kActivities, 35, 35, false},
    {"people", kPeople, 99, 99, false},
    {"subjects", kSubjects, 24, 24, false},
    {"adjectives", kAdjectives, 180, 179, false},
    {"qualities", kQualities, 14, 13, false},
    {"moods", kMoods, 33, 33, false},
    {"verbs", kVerbs, 318, 317, false},
    {"verb participles", kVerbParticiples, 84, 84, true},
    {"often adverbs", kOftenAdverbs, 4, 4, false},
    {"gerunds", kGerunds, 30, 29, false},
    {"rare adverbs", kRareAdverbs, 3, 3, false},
    {"verb lead-ins", kVerbLeadIns, 47, 47, false},
    {"modal lead-ins", kModalLeadIns, 23, 23, false},
    {"consequences", kConsequences, 36, 36, false},
    {"reasons", kReasons, 34, 34, false},
    {"that lead-ins", kThatLeadIns, 61, 59, false},
    {"reactions", kReactions, 26, 26, false},
    {"relations", kRelations, 37, 37, false},
    {"canned sayings", kCannedSayings, 23, 23, false},
};

std::vector<std::string_view> TextsOf(const CTextTable& table)
{
    std::vector<std::string_view> texts;
    for (std::size_t i = 0; i < table.size(); ++i) {
        texts.push_back(table[i]);
    }
    return texts;
}

bool IsWellFormed(std::string_view text)
{
    return !text.empty() && text.front() != ' ' && text.back() != ' ' && text.find("  ") == std::string_view::npos &&
           std::ranges::all_of(text, [](char c) { return c >= 0x20 && c < 0x7f; });
}

TEST(Vocabulary, ListsHaveTheirSizesAndWellFormedEntries)
{
    std::size_t total = 0;
    for (const ListFacts& list : kLists) {
        const std::vector<std::string_view> texts = TextsOf(list.texts);
        EXPECT_EQ(texts.size(), list.size) << list.name;
        EXPECT_EQ(std::set<std::string_view>(texts.begin(), texts.end()).size(), list.distinct) << list.name;
        for (std::string_view text : texts) {
            EXPECT_TRUE(IsWellFormed(text)) << list.name << ": '" << text << "'";
            if (list.pairs) {
                const std::size_t comma = text.find(", ");
                EXPECT_TRUE(comma != std::string_view::npos && comma > 0 && comma + 2 < text.size() &&
                            std::ranges::count(text, ',') == 1)
                    << list.name << ": '" << text << "'";
            }
        }
        total += list.texts.size();
    }
    EXPECT_EQ(total, 1601u);
}

TEST(Vocabulary, DoubledTextsStandWhereTheyShould)
{
    struct Doubled {
        CTextTable texts;
        std::size_t first;
        std::size_t second;
        std::string_view text;
    };
    for (const Doubled& d :
         {Doubled{kAdjectives, 157, 159, "systematic"}, Doubled{kQualities, 0, 13, "boring"},
          Doubled{kVerbs, 10, 11, "appear to be smart around"}, Doubled{kGerunds, 0, 10, "being"},
          Doubled{kThatLeadIns, 3, 7, "be aware that"}, Doubled{kThatLeadIns, 13, 18, "do understand that"}}) {
        EXPECT_EQ(d.texts[d.first], d.text);
        EXPECT_EQ(d.texts[d.second], d.text);
    }
}

}  // namespace
}  // namespace pondermill::vocabulary
