#include "templates.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "maker_lists.h"
#include "recipe_interpreter.h"
#include "word_list.h"
#include "word_stock.h"

namespace pondermill {
namespace {

struct ExpectedDraw {
    ListId list;
    std::string_view text;
};

struct TemplateCase {
    int number;
    std::vector<ExpectedDraw> draws;  // in the order the template must make them
    std::string_view body;
};

// clang-format off
const TemplateCase kCases[] = {
    {0, {{ListId::People, "your mother"}, {ListId::OftenAdverbs, "sometimes"}, {ListId::Verbs, "listen to"}, {ListId::Things, "river"}},
     "Your mother should sometimes listen to the river"},
    {1, {{ListId::VerbLeadIns, "remember to"}, {ListId::OftenAdverbs, "often"}, {ListId::Verbs, "thank"}, {ListId::Things, "rain"}},
     "Remember to often thank the rain"},
    {2, {{ListId::RareAdverbs, "seldom"}, {ListId::Verbs, "tease"}, {ListId::Things, "squirrels"}},
     "Seldom tease the squirrels"},
    {3, {{ListId::Verbs, "respect"}, {ListId::Things, "ocean"}},
     "Always respect the ocean"},
    {4, {{ListId::Verbs, "guard"}, {ListId::Things, "jar of honey"}, {ListId::Reasons, "because it is right"}},
     "Always guard the jar of honey because it is right"},
    {5, {{ListId::Verbs, "polish"}, {ListId::Things, "doorknob"}, {ListId::Consequences, "and feel proud"}},
     "Always polish the doorknob and feel proud"},
    {6, {{ListId::Verbs, "visit"}, {ListId::Things, "lake"}, {ListId::Consequences, "and have fun"}, {ListId::Reasons, "because it is healthy"}},
     "Always visit the lake and have fun because it is healthy"},
    {7, {{ListId::ModalLeadIns, "tomorrow,"}, {ListId::Verbs, "repair"}, {ListId::Things, "umbrella"}, {ListId::Consequences, "yet regret it"}},
     "Tomorrow, repair the umbrella yet regret it"},
    {8, {{ListId::People, "strangers"}, {ListId::OftenAdverbs, "frequently"}, {ListId::Verbs, "greet"}, {ListId::Things, "moon"}, {ListId::Consequences, "and be patient"}},
     "Strangers must frequently greet the moon and be patient"},
    {9, {{ListId::Verbs, "fear"}, {ListId::Things, "thorns"}, {ListId::Verbs, "stay away from"}, {ListId::Things, "rose"}},
     "Do not fear the thorns, just stay away from the rose"},
    {10, {{ListId::Adjectives, "ancient"}, {ListId::OftenAdverbs, "often"}, {ListId::Adjectives, "silent"}},
     "Many ancient things are often silent"},
    {11, {{ListId::Verbs, "praise"}, {ListId::Things, "sunflowers"}, {ListId::Verbs, "squeeze"}, {ListId::Things, "bunch of bananas"}},
     "Praise the sunflowers, but do not squeeze the bunch of bananas"},
    {12, {{ListId::ModalLeadIns, "later,"}, {ListId::Verbs, "thank"}, {ListId::Things, "telephone"}, {ListId::Reasons, "because it is fun"}},
     "Later, thank the telephone because it is fun"},
    {13, {{ListId::People, "teachers"}, {ListId::Verbs, "ignore"}, {ListId::Things, "alarm clock"}, {ListId::Reactions, "be calm"}, {ListId::Reasons, "just because"}},
     "If teachers were to ignore the alarm clock, be calm just because"},
    {14, {{ListId::People, "kids"}, {ListId::Verbs, "paint"}, {ListId::Things, "wall"}, {ListId::Reasons, "for it is fun that way"}, {ListId::Reactions, "join in and clap"}},
     "If kids were to paint the wall for it is fun that way, join in and clap"},
    {15, {{ListId::People, "your uncle"}, {ListId::Verbs, "tickle"}, {ListId::Things, "monkey"}, {ListId::Reactions, "be afraid"}},
     "If your uncle were to tickle the monkey, be afraid"},
    {16, {{ListId::AbstractNouns, "justice"}, {ListId::Things, "dumpster"}, {ListId::AbstractNouns, "greed"}},
     "There is no justice in the dumpster, only greed"},
    {17, {{ListId::OftenAdverbs, "sometimes"}, {ListId::AbstractNouns, "peace"}, {ListId::AbstractNouns, "chaos"}, {ListId::Things, "ocean"}},
     "There is sometimes peace and chaos in the ocean"},
    {18, {{ListId::AbstractNouns, "hope"}, {ListId::AbstractNouns, "luck"}, {ListId::Things, "fortune cookie"}, {ListId::Reasons, "because it just is"}},
     "There is hope but not luck in the fortune cookie because it just is"},
    {19, {{ListId::People, "geniuses"}, {ListId::Verbs, "repair"}, {ListId::Things, "clock"}, {ListId::Verbs, "destroy"}, {ListId::Things, "calculator"}},
     "Geniuses can either repair the clock or destroy the calculator, but not both"},
    {20, {{ListId::ModalLeadIns, "one must"}, {ListId::Adjectives, "patient"}, {ListId::Adjectives, "lazy"}},
     "One must be patient instead of lazy"},
    {21, {{ListId::Adjectives, "kind"}, {ListId::Adjectives, "bold"}, {ListId::Adjectives, "cheerful"}, {ListId::OftenAdverbs, "always"}},
     "Be kind, bold, and cheerful always"},
    {22, {{ListId::NounPairs, "hammer, nail"}},
     "Sometimes we are the hammer; sometimes we are the nail"},
    {23, {{ListId::NounPairs, "cat, mouse"}},
     "Often we are the mouse; rarely are we the cat"},
    {24, {{ListId::NounPairs, "hammer, nail"}, {ListId::ThatLeadIns, "know that"}, {ListId::AbstractNouns, "love"}},
     "Know that there is no love between the hammer and the nail"},
    {25, {{ListId::NounPairs, "cat, mouse"}, {ListId::OftenAdverbs, "sometimes"}},
     "It is sometimes better to be the cat than to be the mouse"},
    {26, {{ListId::NounPairs, "wolf, sheep"}, {ListId::Relations, "be like"}, {ListId::Verbs, "respect"}},
     "Be like the wolf and respect the sheep"},
    {27, {{ListId::SingularNouns, "frog"}, {ListId::VerbParticiples, "kiss, kissed"}},
     "When we kiss a frog, a frog is kissed"},
    {28, {{ListId::ThatLeadIns, "it is said that"}, {ListId::AbstractNouns, "justice"}, {ListId::SingularNouns, "octopus"}},
     "It is said that there is no justice in an octopus"},
    {29, {{ListId::Adjectives, "patient"}, {ListId::OftenAdverbs, "often"}, {ListId::Verbs, "visit"}, {ListId::Things, "river"}},
     "Be patient.  Often visit the river"},
    {30, {{ListId::Adjectives, "bold"}, {ListId::RareAdverbs, "never"}, {ListId::Verbs, "tease"}, {ListId::SingularNouns, "elephant"}},
     "Be bold.  Never tease an elephant"},
    {31, {{ListId::Adjectives, "lazy"}, {ListId::OftenAdverbs, "always"}, {ListId::Verbs, "respect"}, {ListId::Things, "trees"}},
     "Never be lazy.  Always respect the trees"},
    {32, {{ListId::Adjectives, "kind"}, {ListId::Adjectives, "modest"}, {ListId::Adjectives, "naive"}},
     "Be kind and modest but not naive"},
    {33, {{ListId::Adjectives, "elegant"}, {ListId::SingularNouns, "swan"}, {ListId::Verbs, "protect"}, {ListId::Things, "lake"}, {ListId::Consequences, "and feel proud"}},
     "An elegant swan must protect the lake and feel proud"},
    {34, {{ListId::Verbs, "respect"}, {ListId::SingularNouns, "elephant"}, {ListId::Verbs, "thank"}, {ListId::Things, "ants"}},
     "Respect an elephant and thank the ants"},
    {35, {{ListId::SingularNouns, "cat"}, {ListId::Adjectives, "playful"}, {ListId::SingularNouns, "dog"}},
     "A cat is playful; a dog is not"},
    {36, {{ListId::ThatLeadIns, "remember that"}, {ListId::SingularNouns, "lion"}, {ListId::Adjectives, "proud"}, {ListId::SingularNouns, "mouse"}, {ListId::Adjectives, "courageous"}},
     "Remember that a lion is proud, but a mouse is courageous"},
    {37, {{ListId::AbstractNouns, "honesty"}, {ListId::Adjectives, "precious"}, {ListId::AbstractNouns, "wealth"}},
     "Honesty is precious yet wealth is not"},
    {38, {{ListId::ModalLeadIns, "one must"}, {ListId::Verbs, "protect"}, {ListId::Things, "sunflowers"}, {ListId::Adjectives, "kind"}},
     "One must protect the sunflowers for fate is kind that way"},
    {39, {{ListId::AbstractNouns, "love"}, {ListId::AbstractNouns, "hatred"}},
     "Love is love.  Hatred is not"},
    {40, {{ListId::SingularNouns, "egg"}, {ListId::SingularNouns, "chicken"}},
     "An egg is an egg.  A chicken is not"},
    {41, {{ListId::VerbParticiples, "tickle, tickled"}, {ListId::Adjectives, "cute"}, {ListId::SingularNouns, "kitten"}},
     "It is cute when a kitten is tickled"},
    {42, {{ListId::Gerunds, "playing with"}, {ListId::SingularNouns, "snake"}, {ListId::Adjectives, "careful"}},
     "When playing with a snake, be careful"},
    {43, {{ListId::AbstractNouns, "happiness"}, {ListId::Adjectives, "golden"}, {ListId::Adjectives, "silver"}},
     "Happiness is half golden half silver"},
    {44, {{ListId::Activities, "singing"}, {ListId::Adjectives, "painful"}, {ListId::SingularNouns, "cat"}},
     "Singing can be painful for a cat"},
    {45, {{ListId::Subjects, "mathematics"}, {ListId::Qualities, "boring"}, {ListId::SingularNouns, "monkey"}},
     "Mathematics can be boring for a monkey"},
    {46, {{ListId::Activities, "dancing"}, {ListId::SingularNouns, "cat"}, {ListId::Moods, "happy"}, {ListId::SingularNouns, "dog"}, {ListId::Moods, "dizzy"}},
     "Dancing can make the cat happy and the dog dizzy"},
    // Edge cases: the length cap's neighbours, capitals kept inside pairs, articles by letter.
    {15, {{ListId::People, "your grandmother"}, {ListId::Verbs, "pretend to care about"}, {ListId::Things, "monster"}, {ListId::Reactions, "do stay and encourage"}},
     "If your grandmother were to pretend to care about the monster, do stay and encourage"},
    {24, {{ListId::NounPairs, "lawn mower, grass"}, {ListId::ThatLeadIns, "it is unfortunate that"}, {ListId::AbstractNouns, "forgiveness"}},
     "It is unfortunate that there is no forgiveness between the lawn mower and the grass"},
    {46, {{ListId::Activities, "hypnotizing"}, {ListId::SingularNouns, "pack of peanuts"}, {ListId::Moods, "irritated"}, {ListId::SingularNouns, "piece of paper"}, {ListId::Moods, "perplexed"}},
     "Hypnotizing can make the pack of peanuts irritated and the piece of paper perplexed"},
    {23, {{ListId::NounPairs, "Thanksgiving dinner, turkey"}},
     "Often we are the turkey; rarely are we the Thanksgiving dinner"},
    {25, {{ListId::NounPairs, "Thanksgiving dinner, turkey"}, {ListId::OftenAdverbs, "often"}},
     "It is often better to be the Thanksgiving dinner than to be the turkey"},
    {27, {{ListId::SingularNouns, "octopus"}, {ListId::VerbParticiples, "eat, eaten"}},
     "When we eat an octopus, an octopus is eaten"},
    {33, {{ListId::Adjectives, "unique"}, {ListId::SingularNouns, "hippo"}, {ListId::Verbs, "accept"}, {ListId::Things, "sea"}, {ListId::Consequences, "and have fun"}},
     "An unique hippo must accept the sea and have fun"},
    {33, {{ListId::Adjectives, "gentle"}, {ListId::SingularNouns, "elephant"}, {ListId::Verbs, "accept"}, {ListId::Things, "sea"}, {ListId::Consequences, "and have fun"}},
     "A gentle elephant must accept the sea and have fun"},
    {41, {{ListId::VerbParticiples, "make fun of, made fun of"}, {ListId::Adjectives, "cute"}, {ListId::SingularNouns, "hummingbird"}},
     "It is cute when a hummingbird is made fun of"},
    {7, {{ListId::ModalLeadIns, "no matter what, one must"}, {ListId::Verbs, "repair"}, {ListId::Things, "umbrella"}, {ListId::Consequences, "yet regret it"}},
     "No matter what, one must repair the umbrella yet regret it"},
    {21, {{ListId::Adjectives, "systematic"}, {ListId::Adjectives, "systematic"}, {ListId::Adjectives, "kind"}, {ListId::OftenAdverbs, "often"}},
     "Be systematic, systematic, and kind often"},
};
// clang-format on

// Gives each draw the text that the case names, in turn, and notes which list it was made
// from: a draw out of turn or from the wrong list shows in the body or in that record.
class CScriptedComposer {
public:
    using Text = std::string_view;

    explicit CScriptedComposer(const std::vector<ExpectedDraw>& script) : m_script(script) {}

    template <DrawSite Site>
    Text Draw()
    {
        drawnFrom.push_back(NameOf(Site.list));
        return m_next < m_script.size() ? m_script[m_next++].text : kNoWord;
    }

    void Append(std::string_view fragment) { body += fragment; }

    template <Shape S>
    void AppendShaped(Text text)
    {
        pondermill::AppendShaped(body, text, S);
    }

    std::string body;
    std::vector<std::string> drawnFrom;

private:
    const std::vector<ExpectedDraw>& m_script;
    std::size_t m_next = 0;
};

void PrintTo(const TemplateCase& c, std::ostream* os) { *os << "template " << c.number << ": " << c.body; }

class TemplateTest : public testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateTest, ComposesItsBodyFromItsDrawsInOrder)
{
    const TemplateCase& c = GetParam();
    CScriptedComposer composer(c.draws);

    ComposeTemplate(c.number, composer);

    EXPECT_EQ(composer.body, c.body);
    std::vector<std::string> expectedLists;
    for (const ExpectedDraw& draw : c.draws) {
        expectedLists.push_back(NameOf(draw.list));
    }
    EXPECT_EQ(composer.drawnFrom, expectedLists);
}

INSTANTIATE_TEST_SUITE_P(AllTemplates, TemplateTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TemplateCase>& info) {
                             return "Template" + std::to_string(info.param.number) + "_" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace pondermill
