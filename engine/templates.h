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
    /*  0 */ {.body = {Capitalize(Draw(People)), " should ", Draw(OftenAdverbs), " ", Draw(Verbs), " the ", Draw(Things)}},
    /*  1 */ {.body = {Capitalize(Draw(VerbLeadIns)), " ", Draw(OftenAdverbs), " ", Draw(Verbs), " the ", Draw(Things)}},
    /*  2 */ {.body = {Capitalize(Draw(RareAdverbs)), " ", Draw(Verbs), " the ", Draw(Things)}},
    /*  3 */ {.body = {"Always ", Draw(Verbs), " the ", Draw(Things)}},
    /*  4 */ {.body = {"Always ", Draw(Verbs), " the ", Draw(Things), " ", Draw(Reasons)}},
    /*  5 */ {.body = {"Always ", Draw(Verbs), " the ", Draw(Things), " ", Draw(Consequences)}},
    /*  6 */ {.body = {"Always ", Draw(Verbs), " the ", Draw(Things), " ", Draw(Consequences), " ", Draw(Reasons)}},
    /*  7 */ {.body = {Capitalize(Draw(ModalLeadIns)), " ", Draw(Verbs), " the ", Draw(Things), " ", Draw(Consequences)}},
    /*  8 */ {.body = {Capitalize(Draw(People)), " must ", Draw(OftenAdverbs), " ", Draw(Verbs), " the ", Draw(Things), " ", Draw(Consequences)}},
    /*  9 */ {.body = {"Do not ", Draw(Verbs), " the ", Draw(Things), ", just ", Draw(Verbs), " the ", Draw(Things)}},
    /* 10 */ {.body = {"Many ", Draw(Adjectives), " things are ", Draw(OftenAdverbs), " ", Draw(Adjectives)}},
    /* 11 */ {.body = {Capitalize(Draw(Verbs)), " the ", Draw(Things), ", but do not ", Draw(Verbs), " the ", Draw(Things)}},
    /* 12 */ {.body = {Capitalize(Draw(ModalLeadIns)), " ", Draw(Verbs), " the ", Draw(Things), " ", Draw(Reasons)}},
    /* 13 */ {.body = {"If ", Draw(People), " were to ", Draw(Verbs), " the ", Draw(Things), ", ", Draw(Reactions), " ", Draw(Reasons)}},
    /* 14 */ {.body = {"If ", Draw(People), " were to ", Draw(Verbs), " the ", Draw(Things), " ", Draw(Reasons), ", ", Draw(Reactions)}},
    /* 15 */ {.body = {"If ", Draw(People), " were to ", Draw(Verbs), " the ", Draw(Things), ", ", Draw(Reactions)}},
    /* 16 */ {.body = {"There is no ", Draw(AbstractNouns), " in the ", Draw(Things), ", only ", Draw(AbstractNouns)}},
    /* 17 */ {.body = {"There is ", Draw(OftenAdverbs), " ", Draw(AbstractNouns), " and ", Draw(AbstractNouns), " in the ", Draw(Things)}},
    /* 18 */ {.body = {"There is ", Draw(AbstractNouns), " but not ", Draw(AbstractNouns), " in the ", Draw(Things), " ", Draw(Reasons)}},
    /* 19 */ {.body = {Capitalize(Draw(People)), " can either ", Draw(Verbs), " the ", Draw(Things), " or ", Draw(Verbs), " the ", Draw(Things), ", but not both"}},
    /* 20 */ {.body = {Capitalize(Draw(ModalLeadIns)), " be ", Draw(Adjectives), " instead of ", Draw(Adjectives)}},
    /* 21 */ {.body = {"Be ", Draw(Adjectives), ", ", Draw(Adjectives), ", and ", Draw(Adjectives), " ", Draw(OftenAdverbs)}},
    /* 22 */ {.a = Draw(NounPairs), .body = {"Sometimes we are the ", PairFirst(A), "; sometimes we are the ", PairSecond(A)}},
    /* 23 */ {.a = Draw(NounPairs), .body = {"Often we are the ", PairSecond(A), "; rarely are we the ", PairFirst(A)}},
    /* 24 */ {.a = Draw(NounPairs), .body = {Capitalize(Draw(ThatLeadIns)), " there is no ", Draw(AbstractNouns), " between the ", PairFirst(A), " and the ", PairSecond(A)}},
    /* 25 */ {.a = Draw(NounPairs), .body = {"It is ", Draw(OftenAdverbs), " better to be the ", PairFirst(A), " than to be the ", PairSecond(A)}},
    /* 26 */ {.a = Draw(NounPairs), .body = {Capitalize(Draw(Relations)), " the ", PairFirst(A), " and ", Draw(Verbs), " the ", PairSecond(A)}},
    /* 27 */ {.a = Draw(SingularNouns), .b = Draw(VerbParticiples), .body = {"When we ", PairFirst(B), " ", WithArticle(A), ", ", WithArticle(A), " is ", PairSecond(B)}},
    /* 28 */ {.body = {Capitalize(Draw(ThatLeadIns)), " there is no ", Draw(AbstractNouns), " in ", WithArticle(Draw(SingularNouns))}},
    /* 29 */ {.body = {"Be ", Draw(Adjectives), ".  ", Capitalize(Draw(OftenAdverbs)), " ", Draw(Verbs), " the ", Draw(Things)}},
    /* 30 */ {.body = {"Be ", Draw(Adjectives), ".  ", Capitalize(Draw(RareAdverbs)), " ", Draw(Verbs), " ", WithArticle(Draw(SingularNouns))}},
    /* 31 */ {.body = {"Never be ", Draw(Adjectives), ".  ", Capitalize(Draw(OftenAdverbs)), " ", Draw(Verbs), " the ", Draw(Things)}},
    /* 32 */ {.body = {"Be ", Draw(Adjectives), " and ", Draw(Adjectives), " but not ", Draw(Adjectives)}},
    /* 33 */ {.body = {Capitalize(WithArticle(Draw(Adjectives))), " ", Draw(SingularNouns), " must ", Draw(Verbs), " the ", Draw(Things), " ", Draw(Consequences)}},
    /* 34 */ {.body = {Capitalize(Draw(Verbs)), " ", WithArticle(Draw(SingularNouns)), " and ", Draw(Verbs), " the ", Draw(Things)}},
    /* 35 */ {.body = {Capitalize(WithArticle(Draw(SingularNouns))), " is ", Draw(Adjectives), "; ", WithArticle(Draw(SingularNouns)), " is not"}},
    /* 36 */ {.body = {Capitalize(Draw(ThatLeadIns)), " ", WithArticle(Draw(SingularNouns)), " is ", Draw(Adjectives), ", but ", WithArticle(Draw(SingularNouns)), " is ", Draw(Adjectives)}},
    /* 37 */ {.body = {Capitalize(Draw(AbstractNouns)), " is ", Draw(Adjectives), " yet ", Draw(AbstractNouns), " is not"}},
    /* 38 */ {.body = {Capitalize(Draw(ModalLeadIns)), " ", Draw(Verbs), " the ", Draw(Things), " for fate is ", Draw(Adjectives), " that way"}},
    /* 39 */ {.a = Draw(AbstractNouns), .body = {Capitalize(A), " is ", A, ".  ", Capitalize(Draw(AbstractNouns)), " is not"}},
    /* 40 */ {.a = WithArticle(Draw(SingularNouns)), .body = {Capitalize(A), " is ", A, ".  ", Capitalize(WithArticle(Draw(SingularNouns))), " is not"}},
    /* 41 */ {.a = Draw(VerbParticiples), .body = {"It is ", Draw(Adjectives), " when ", WithArticle(Draw(SingularNouns)), " is ", PairSecond(A)}},
    /* 42 */ {.body = {"When ", Draw(Gerunds), " ", WithArticle(Draw(SingularNouns)), ", be ", Draw(Adjectives)}},
    /* 43 */ {.body = {Capitalize(Draw(AbstractNouns)), " is half ", Draw(Adjectives), " half ", Draw(Adjectives)}},
    /* 44 */ {.body = {Capitalize(Draw(Activities)), " can be ", Draw(Adjectives), " for ", WithArticle(Draw(SingularNouns))}},
    /* 45 */ {.body = {Capitalize(Draw(Subjects)), " can be ", Draw(Qualities), " for ", WithArticle(Draw(SingularNouns))}},
    /* 46 */ {.body = {Capitalize(Draw(Activities)), " can make the ", Draw(SingularNouns), " ", Draw(Moods), " and the ", Draw(SingularNouns), " ", Draw(Moods)}},
}};
// clang-format on

}  // namespace recipe

using recipe::kRecipes;

}  // namespace pondermill
