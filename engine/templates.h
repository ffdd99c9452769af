#pragma once

#include <array>

#include "recipe_notation.h"

// The 47 sentence templates, one recipe each.
namespace pondermill {

inline constexpr int kTemplateCount = 47;

namespace recipe {

// Template n is kRecipes[n]: its bound texts A and B (.a, .b) are drawn first, then the
// body's draws from left to right, and the body's pieces are joined with nothing between.
// clang-format off
inline constexpr std::array<Recipe, kTemplateCount> kRecipes = {{
    /*  0 */ {.body = {Capitalize(Draw(m_people)), " should ", Draw(m_oftenAdverbs), " ", Draw(m_verbs), " the ", Draw(m_things)}},
    /*  1 */ {.body = {Capitalize(Draw(m_verbLeadIns)), " ", Draw(m_oftenAdverbs), " ", Draw(m_verbs), " the ", Draw(m_things)}},
    /*  2 */ {.body = {Capitalize(Draw(m_rareAdverbs)), " ", Draw(m_verbs), " the ", Draw(m_things)}},
    /*  3 */ {.body = {"Always ", Draw(m_verbs), " the ", Draw(m_things)}},
    /*  4 */ {.body = {"Always ", Draw(m_verbs), " the ", Draw(m_things), " ", Draw(m_reasons)}},
    /*  5 */ {.body = {"Always ", Draw(m_verbs), " the ", Draw(m_things), " ", Draw(m_consequences)}},
    /*  6 */ {.body = {"Always ", Draw(m_verbs), " the ", Draw(m_things), " ", Draw(m_consequences), " ", Draw(m_reasons)}},
    /*  7 */ {.body = {Capitalize(Draw(m_modalLeadIns)), " ", Draw(m_verbs), " the ", Draw(m_things), " ", Draw(m_consequences)}},
    /*  8 */ {.body = {Capitalize(Draw(m_people)), " must ", Draw(m_oftenAdverbs), " ", Draw(m_verbs), " the ", Draw(m_things), " ", Draw(m_consequences)}},
    /*  9 */ {.body = {"Do not ", Draw(m_verbs), " the ", Draw(m_things), ", just ", Draw(m_verbs), " the ", Draw(m_things)}},
    /* 10 */ {.body = {"Many ", Draw(m_adjectives), " things are ", Draw(m_oftenAdverbs), " ", Draw(m_adjectives)}},
    /* 11 */ {.body = {Capitalize(Draw(m_verbs)), " the ", Draw(m_things), ", but do not ", Draw(m_verbs), " the ", Draw(m_things)}},
    /* 12 */ {.body = {Capitalize(Draw(m_modalLeadIns)), " ", Draw(m_verbs), " the ", Draw(m_things), " ", Draw(m_reasons)}},
    /* 13 */ {.body = {"If ", Draw(m_people), " were to ", Draw(m_verbs), " the ", Draw(m_things), ", ", Draw(m_reactions), " ", Draw(m_reasons)}},
    /* 14 */ {.body = {"If ", Draw(m_people), " were to ", Draw(m_verbs), " the ", Draw(m_things), " ", Draw(m_reasons), ", ", Draw(m_reactions)}},
    /* 15 */ {.body = {"If ", Draw(m_people), " were to ", Draw(m_verbs), " the ", Draw(m_things), ", ", Draw(m_reactions)}},
    /* 16 */ {.body = {"There is no ", Draw(m_abstractNouns), " in the ", Draw(m_things), ", only ", Draw(m_abstractNouns)}},
    /* 17 */ {.body = {"There is ", Draw(m_oftenAdverbs), " ", Draw(m_abstractNouns), " and ", Draw(m_abstractNouns), " in the ", Draw(m_things)}},
    /* 18 */ {.body = {"There is ", Draw(m_abstractNouns), " but not ", Draw(m_abstractNouns), " in the ", Draw(m_things), " ", Draw(m_reasons)}},
    /* 19 */ {.body = {Capitalize(Draw(m_people)), " can either ", Draw(m_verbs), " the ", Draw(m_things), " or ", Draw(m_verbs), " the ", Draw(m_things), ", but not both"}},
    /* 20 */ {.body = {Capitalize(Draw(m_modalLeadIns)), " be ", Draw(m_adjectives), " instead of ", Draw(m_adjectives)}},
    /* 21 */ {.body = {"Be ", Draw(m_adjectives), ", ", Draw(m_adjectives), ", and ", Draw(m_adjectives), " ", Draw(m_oftenAdverbs)}},
    /* 22 */ {.a = Draw(m_nounPairs), .body = {"Sometimes we are the ", PairFirst(A), "; sometimes we are the ", PairSecond(A)}},
    /* 23 */ {.a = Draw(m_nounPairs), .body = {"Often we are the ", PairSecond(A), "; rarely are we the ", PairFirst(A)}},
    /* 24 */ {.a = Draw(m_nounPairs), .body = {Capitalize(Draw(m_thatLeadIns)), " there is no ", Draw(m_abstractNouns), " between the ", PairFirst(A), " and the ", PairSecond(A)}},
    /* 25 */ {.a = Draw(m_nounPairs), .body = {"It is ", Draw(m_oftenAdverbs), " better to be the ", PairFirst(A), " than to be the ", PairSecond(A)}},
    /* 26 */ {.a = Draw(m_nounPairs), .body = {Capitalize(Draw(m_relations)), " the ", PairFirst(A), " and ", Draw(m_verbs), " the ", PairSecond(A)}},
    /* 27 */ {.a = Draw(m_singularNouns), .b = Draw(m_verbParticiples), .body = {"When we ", PairFirst(B), " ", WithArticle(A), ", ", WithArticle(A), " is ", PairSecond(B)}},
    /* 28 */ {.body = {Capitalize(Draw(m_thatLeadIns)), " there is no ", Draw(m_abstractNouns), " in ", WithArticle(Draw(m_singularNouns))}},
    /* 29 */ {.body = {"Be ", Draw(m_adjectives), ".  ", Capitalize(Draw(m_oftenAdverbs)), " ", Draw(m_verbs), " the ", Draw(m_things)}},
    /* 30 */ {.body = {"Be ", Draw(m_adjectives), ".  ", Capitalize(Draw(m_rareAdverbs)), " ", Draw(m_verbs), " ", WithArticle(Draw(m_singularNouns))}},
    /* 31 */ {.body = {"Never be ", Draw(m_adjectives), ".  ", Capitalize(Draw(m_oftenAdverbs)), " ", Draw(m_verbs), " the ", Draw(m_things)}},
    /* 32 */ {.body = {"Be ", Draw(m_adjectives), " and ", Draw(m_adjectives), " but not ", Draw(m_adjectives)}},
    /* 33 */ {.body = {Capitalize(WithArticle(Draw(m_adjectives))), " ", Draw(m_singularNouns), " must ", Draw(m_verbs), " the ", Draw(m_things), " ", Draw(m_consequences)}},
    /* 34 */ {.body = {Capitalize(Draw(m_verbs)), " ", WithArticle(Draw(m_singularNouns)), " and ", Draw(m_verbs), " the ", Draw(m_things)}},
    /* 35 */ {.body = {Capitalize(WithArticle(Draw(m_singularNouns))), " is ", Draw(m_adjectives), "; ", WithArticle(Draw(m_singularNouns)), " is not"}},
    /* 36 */ {.body = {Capitalize(Draw(m_thatLeadIns)), " ", WithArticle(Draw(m_singularNouns)), " is ", Draw(m_adjectives), ", but ", WithArticle(Draw(m_singularNouns)), " is ", Draw(m_adjectives)}},
    /* 37 */ {.body = {Capitalize(Draw(m_abstractNouns)), " is ", Draw(m_adjectives), " yet ", Draw(m_abstractNouns), " is not"}},
    /* 38 */ {.body = {Capitalize(Draw(m_modalLeadIns)), " ", Draw(m_verbs), " the ", Draw(m_things), " for fate is ", Draw(m_adjectives), " that way"}},
    /* 39 */ {.a = Draw(m_abstractNouns), .body = {Capitalize(A), " is ", A, ".  ", Capitalize(Draw(m_abstractNouns)), " is not"}},
    /* 40 */ {.a = WithArticle(Draw(m_singularNouns)), .body = {Capitalize(A), " is ", A, ".  ", Capitalize(WithArticle(Draw(m_singularNouns))), " is not"}},
    /* 41 */ {.a = Draw(m_verbParticiples), .body = {"It is ", Draw(m_adjectives), " when ", WithArticle(Draw(m_singularNouns)), " is ", PairSecond(A)}},
    /* 42 */ {.body = {"When ", Draw(m_gerunds), " ", WithArticle(Draw(m_singularNouns)), ", be ", Draw(m_adjectives)}},
    /* 43 */ {.body = {Capitalize(Draw(m_abstractNouns)), " is half ", Draw(m_adjectives), " half ", Draw(m_adjectives)}},
    /* 44 */ {.body = {Capitalize(Draw(m_activities)), " can be ", Draw(m_adjectives), " for ", WithArticle(Draw(m_singularNouns))}},
    /* 45 */ {.body = {Capitalize(Draw(m_subjects)), " can be ", Draw(m_qualities), " for ", WithArticle(Draw(m_singularNouns))}},
    /* 46 */ {.body = {Capitalize(Draw(m_activities)), " can make the ", Draw(m_singularNouns), " ", Draw(m_moods), " and the ", Draw(m_singularNouns), " ", Draw(m_moods)}},
}};
// clang-format on

}  // namespace recipe

using recipe::kRecipes;

}  // namespace pondermill
