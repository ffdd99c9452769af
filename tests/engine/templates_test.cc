#include "templates.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "maker_lists.h"
#include "recipe_interpreter.h"
#include "saying_maker.h"
#include "word_list.h"

namespace pondermill {
namespace {

using M = CSayingMaker;

struct ExpectedDraw {
    ListMember list;
    std::string_view text;
};

struct TemplateCase {
    int number;
    std::vector<ExpectedDraw> draws;  // in the order the template must make them
    std::string_view body;
};

// clang-format off
const TemplateCase kCases[] = {
    {0, {{&M::m_people, "your mother"}, {&M::m_oftenAdverbs, "sometimes"}, {&M::m_verbs, "listen to"}, {&M::m_things, "river"}},
     "Your mother should sometimes listen to the river"},
    {1, {{&M::m_verbLeadIns, "remember to"}, {&M::m_oftenAdverbs, "often"}, {&M::m_verbs, "thank"}, {&M::m_things, "rain"}},
     "Remember to often thank the rain"},
    {2, {{&M::m_rareAdverbs, "seldom"}, {&M::m_verbs, "tease"}, {&M::m_things, "squirrels"}},
     "Seldom tease the squirrels"},
    {3, {{&M::m_verbs, "respect"}, {&M::m_things, "ocean"}},
     "Always respect the ocean"},
    {4, {{&M::m_verbs, "guard"}, {&M::m_things, "jar of honey"}, {&M::m_reasons, "because it is right"}},
     "Always guard the jar of honey because it is right"},
    {5, {{&M::m_verbs, "polish"}, {&M::m_things, "doorknob"}, {&M::m_consequences, "and feel proud"}},
     "Always polish the doorknob and feel proud"},
    {6, {{&M::m_verbs, "visit"}, {&M::m_things, "lake"}, {&M::m_consequences, "and have fun"}, {&M::m_reasons, "because it is healthy"}},
     "Always visit the lake and have fun because it is healthy"},
    {7, {{&M::m_modalLeadIns, "tomorrow,"}, {&M::m_verbs, "repair"}, {&M::m_things, "umbrella"}, {&M::m_consequences, "yet regret it"}},
     "Tomorrow, repair the umbrella yet regret it"},
    {8, {{&M::m_people, "strangers"}, {&M::m_oftenAdverbs, "frequently"}, {&M::m_verbs, "greet"}, {&M::m_things, "moon"}, {&M::m_consequences, "and be patient"}},
     "Strangers must frequently greet the moon and be patient"},
    {9, {{&M::m_verbs, "fear"}, {&M::m_things, "thorns"}, {&M::m_verbs, "stay away from"}, {&M::m_things, "rose"}},
     "Do not fear the thorns, just stay away from the rose"},
    {10, {{&M::m_adjectives, "ancient"}, {&M::m_oftenAdverbs, "often"}, {&M::m_adjectives, "silent"}},
     "Many ancient things are often silent"},
    {11, {{&M::m_verbs, "praise"}, {&M::m_things, "sunflowers"}, {&M::m_verbs, "squeeze"}, {&M::m_things, "bunch of bananas"}},
     "Praise the sunflowers, but do not squeeze the bunch of bananas"},
    {12, {{&M::m_modalLeadIns, "later,"}, {&M::m_verbs, "thank"}, {&M::m_things, "telephone"}, {&M::m_reasons, "because it is fun"}},
     "Later, thank the telephone because it is fun"},
    {13, {{&M::m_people, "teachers"}, {&M::m_verbs, "ignore"}, {&M::m_things, "alarm clock"}, {&M::m_reactions, "be calm"}, {&M::m_reasons, "just because"}},
     "If teachers were to ignore the alarm clock, be calm just because"},
    {14, {{&M::m_people, "kids"}, {&M::m_verbs, "paint"}, {&M::m_things, "wall"}, {&M::m_reasons, "for it is fun that way"}, {&M::m_reactions, "join in and clap"}},
     "If kids were to paint the wall for it is fun that way, join in and clap"},
    {15, {{&M::m_people, "your uncle"}, {&M::m_verbs, "tickle"}, {&M::m_things, "monkey"}, {&M::m_reactions, "be afraid"}},
     "If your uncle were to tickle the monkey, be afraid"},
    {16, {{&M::m_abstractNouns, "justice"}, {&M::m_things, "dumpster"}, {&M::m_abstractNouns, "greed"}},
     "There is no justice in the dumpster, only greed"},
    {17, {{&M::m_oftenAdverbs, "sometimes"}, {&M::m_abstractNouns, "peace"}, {&M::m_abstractNouns, "chaos"}, {&M::m_things, "ocean"}},
     "There is sometimes peace and chaos in the ocean"},
    {18, {{&M::m_abstractNouns, "hope"}, {&M::m_abstractNouns, "luck"}, {&M::m_things, "fortune cookie"}, {&M::m_reasons, "because it just is"}},
     "There is hope but not luck in the fortune cookie because it just is"},
    {19, {{&M::m_people, "geniuses"}, {&M::m_verbs, "repair"}, {&M::m_things, "clock"}, {&M::m_verbs, "destroy"}, {&M::m_things, "calculator"}},
     "Geniuses can either repair the clock or destroy the calculator, but not both"},
    {20, {{&M::m_modalLeadIns, "one must"}, {&M::m_adjectives, "patient"}, {&M::m_adjectives, "lazy"}},
     "One must be patient instead of lazy"},
    {21, {{&M::m_adjectives, "kind"}, {&M::m_adjectives, "bold"}, {&M::m_adjectives, "cheerful"}, {&M::m_oftenAdverbs, "always"}},
     "Be kind, bold, and cheerful always"},
    {22, {{&M::m_nounPairs, "hammer, nail"}},
     "Sometimes we are the hammer; sometimes we are the nail"},
    {23, {{&M::m_nounPairs, "cat, mouse"}},
     "Often we are the mouse; rarely are we the cat"},
    {24, {{&M::m_nounPairs, "hammer, nail"}, {&M::m_thatLeadIns, "know that"}, {&M::m_abstractNouns, "love"}},
     "Know that there is no love between the hammer and the nail"},
    {25, {{&M::m_nounPairs, "cat, mouse"}, {&M::m_oftenAdverbs, "sometimes"}},
     "It is sometimes better to be the cat than to be the mouse"},
    {26, {{&M::m_nounPairs, "wolf, sheep"}, {&M::m_relations, "be like"}, {&M::m_verbs, "respect"}},
     "Be like the wolf and respect the sheep"},
    {27, {{&M::m_singularNouns, "frog"}, {&M::m_verbParticiples, "kiss, kissed"}},
     "When we kiss a frog, a frog is kissed"},
    {28, {{&M::m_thatLeadIns, "it is said that"}, {&M::m_abstractNouns, "justice"}, {&M::m_singularNouns, "octopus"}},
     "It is said that there is no justice in an octopus"},
    {29, {{&M::m_adjectives, "patient"}, {&M::m_oftenAdverbs, "often"}, {&M::m_verbs, "visit"}, {&M::m_things, "river"}},
     "Be patient.  Often visit the river"},
    {30, {{&M::m_adjectives, "bold"}, {&M::m_rareAdverbs, "never"}, {&M::m_verbs, "tease"}, {&M::m_singularNouns, "elephant"}},
     "Be bold.  Never tease an elephant"},
    {31, {{&M::m_adjectives, "lazy"}, {&M::m_oftenAdverbs, "always"}, {&M::m_verbs, "respect"}, {&M::m_things, "trees"}},
     "Never be lazy.  Always respect the trees"},
    {32, {{&M::m_adjectives, "kind"}, {&M::m_adjectives, "modest"}, {&M::m_adjectives, "naive"}},
     "Be kind and modest but not naive"},
    {33, {{&M::m_adjectives, "elegant"}, {&M::m_singularNouns, "swan"}, {&M::m_verbs, "protect"}, {&M::m_things, "lake"}, {&M::m_consequences, "and feel proud"}},
     "An elegant swan must protect the lake and feel proud"},
    {34, {{&M::m_verbs, "respect"}, {&M::m_singularNouns, "elephant"}, {&M::m_verbs, "thank"}, {&M::m_things, "ants"}},
     "Respect an elephant and thank the ants"},
    {35, {{&M::m_singularNouns, "cat"}, {&M::m_adjectives, "playful"}, {&M::m_singularNouns, "dog"}},
     "A cat is playful; a dog is not"},
    {36, {{&M::m_thatLeadIns, "remember that"}, {&M::m_singularNouns, "lion"}, {&M::m_adjectives, "proud"}, {&M::m_singularNouns, "mouse"}, {&M::m_adjectives, "courageous"}},
     "Remember that a lion is proud, but a mouse is courageous"},
    {37, {{&M::m_abstractNouns, "honesty"}, {&M::m_adjectives, "precious"}, {&M::m_abstractNouns, "wealth"}},
     "Honesty is precious yet wealth is not"},
    {38, {{&M::m_modalLeadIns, "one must"}, {&M::m_verbs, "protect"}, {&M::m_things, "sunflowers"}, {&M::m_adjectives, "kind"}},
     "One must protect the sunflowers for fate is kind that way"},
    {39, {{&M::m_abstractNouns, "love"}, {&M::m_abstractNouns, "hatred"}},
     "Love is love.  Hatred is not"},
    {40, {{&M::m_singularNouns, "egg"}, {&M::m_singularNouns, "chicken"}},
     "An egg is an egg.  A chicken is not"},
    {41, {{&M::m_verbParticiples, "tickle, tickled"}, {&M::m_adjectives, "cute"}, {&M::m_singularNouns, "kitten"}},
     "It is cute when a kitten is tickled"},
    {42, {{&M::m_gerunds, "playing with"}, {&M::m_singularNouns, "snake"}, {&M::m_adjectives, "careful"}},
     "When playing with a snake, be careful"},
    {43, {{&M::m_abstractNouns, "happiness"}, {&M::m_adjectives, "golden"}, {&M::m_adjectives, "silver"}},
     "Happiness is half golden half silver"},
    {44, {{&M::m_activities, "singing"}, {&M::m_adjectives, "painful"}, {&M::m_singularNouns, "cat"}},
     "Singing can be painful for a cat"},
    {45, {{&M::m_subjects, "mathematics"}, {&M::m_qualities, "boring"}, {&M::m_singularNouns, "monkey"}},
     "Mathematics can be boring for a monkey"},
    {46, {{&M::m_activities, "dancing"}, {&M::m_singularNouns, "cat"}, {&M::m_moods, "happy"}, {&M::m_singularNouns, "dog"}, {&M::m_moods, "dizzy"}},
     "Dancing can make the cat happy and the dog dizzy"},
    // Edge cases: the length cap's neighbours, capitals kept inside pairs, articles by letter.
    {15, {{&M::m_people, "your grandmother"}, {&M::m_verbs, "pretend to care about"}, {&M::m_things, "monster"}, {&M::m_reactions, "do stay and encourage"}},
     "If your grandmother were to pretend to care about the monster, do stay and encourage"},
    {24, {{&M::m_nounPairs, "lawn mower, grass"}, {&M::m_thatLeadIns, "it is unfortunate that"}, {&M::m_abstractNouns, "forgiveness"}},
     "It is unfortunate that there is no forgiveness between the lawn mower and the grass"},
    {46, {{&M::m_activities, "hypnotizing"}, {&M::m_singularNouns, "pack of peanuts"}, {&M::m_moods, "irritated"}, {&M::m_singularNouns, "piece of paper"}, {&M::m_moods, "perplexed"}},
     "Hypnotizing can make the pack of peanuts irritated and the piece of paper perplexed"},
    {23, {{&M::m_nounPairs, "Thanksgiving dinner, turkey"}},
     "Often we are the turkey; rarely are we the Thanksgiving dinner"},
    {25, {{&M::m_nounPairs, "Thanksgiving dinner, turkey"}, {&M::m_oftenAdverbs, "often"}},
     "It is often better to be the Thanksgiving dinner than to be the turkey"},
    {27, {{&M::m_singularNouns, "octopus"}, {&M::m_verbParticiples, "eat, eaten"}},
     "When we eat an octopus, an octopus is eaten"},
    {33, {{&M::m_adjectives, "unique"}, {&M::m_singularNouns, "hippo"}, {&M::m_verbs, "accept"}, {&M::m_things, "sea"}, {&M::m_consequences, "and have fun"}},
     "An unique hippo must accept the sea and have fun"},
    {33, {{&M::m_adjectives, "gentle"}, {&M::m_singularNouns, "elephant"}, {&M::m_verbs, "accept"}, {&M::m_things, "sea"}, {&M::m_consequences, "and have fun"}},
     "A gentle elephant must accept the sea and have fun"},
    {41, {{&M::m_verbParticiples, "make fun of, made fun of"}, {&M::m_adjectives, "cute"}, {&M::m_singularNouns, "hummingbird"}},
     "It is cute when a hummingbird is made fun of"},
    {7, {{&M::m_modalLeadIns, "no matter what, one must"}, {&M::m_verbs, "repair"}, {&M::m_things, "umbrella"}, {&M::m_consequences, "yet regret it"}},
     "No matter what, one must repair the umbrella yet regret it"},
    {21, {{&M::m_adjectives, "systematic"}, {&M::m_adjectives, "systematic"}, {&M::m_adjectives, "kind"}, {&M::m_oftenAdverbs, "often"}},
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
