#include "templates.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "saying_maker.h"
#include "text_helpers.h"

namespace pondermill {

namespace {

using ListMember = CWordList CSayingMaker::*;

enum class Source : std::uint8_t { Nothing, Fragment, Draw, Bound };
enum class Shape : std::uint8_t { AsIs, Capitalized, WithArticle, CapitalizedWithArticle, PairFirst, PairSecond };

// One piece of a recipe: a fixed fragment, a draw from a list, or a use of a text that
// the recipe drew beforehand (A, B), each shaped by the helpers written around it.
struct Piece {
    Source source = Source::Nothing;
    Shape shape = Shape::AsIs;
    int slot = 0;
    ListMember list = nullptr;
    std::string_view fragment;

    constexpr Piece() = default;
    // A quoted fragment stands in a recipe as itself.
    template <std::size_t N>
    constexpr Piece(const char (&text)[N]) : source(Source::Fragment), fragment(text, N - 1)
    {
    }
};

struct Recipe {
    Piece a = {};  // drawn before the body, in the order a, b
    Piece b = {};
    std::array<Piece, 10> body = {};
};

// The recipe notation. A combination of helpers that no recipe uses does not compile.
namespace recipe {

constexpr Piece Draw(ListMember list)
{
    Piece piece;
    piece.source = Source::Draw;
    piece.list = list;
    return piece;
}

constexpr Piece Bound(int slot)
{
    Piece piece;
    piece.source = Source::Bound;
    piece.slot = slot;
    return piece;
}

constexpr Piece Reshaped(Piece piece, Shape from, Shape to)
{
    if (piece.source == Source::Fragment || piece.shape != from) {
        throw "this helper cannot be applied here";
    }
    piece.shape = to;
    return piece;
}

constexpr Piece Capitalize(Piece piece)
{
    return piece.shape == Shape::WithArticle ? Reshaped(piece, Shape::WithArticle, Shape::CapitalizedWithArticle)
                                             : Reshaped(piece, Shape::AsIs, Shape::Capitalized);
}
constexpr Piece WithArticle(Piece piece) { return Reshaped(piece, Shape::AsIs, Shape::WithArticle); }
constexpr Piece PairFirst(Piece piece) { return Reshaped(piece, Shape::AsIs, Shape::PairFirst); }
constexpr Piece PairSecond(Piece piece) { return Reshaped(piece, Shape::AsIs, Shape::PairSecond); }

constexpr Piece A = Bound(0);
constexpr Piece B = Bound(1);

// Recipes name the lists as the maker does.
constexpr ListMember m_singularNouns = &CSayingMaker::m_singularNouns;
constexpr ListMember m_nounPairs = &CSayingMaker::m_nounPairs;
constexpr ListMember m_things = &CSayingMaker::m_things;
constexpr ListMember m_abstractNouns = &CSayingMaker::m_abstractNouns;
constexpr ListMember m_activities = &CSayingMaker::m_activities;
constexpr ListMember m_people = &CSayingMaker::m_people;
constexpr ListMember m_subjects = &CSayingMaker::m_subjects;
constexpr ListMember m_verbs = &CSayingMaker::m_verbs;
constexpr ListMember m_verbParticiples = &CSayingMaker::m_verbParticiples;
constexpr ListMember m_adjectives = &CSayingMaker::m_adjectives;
constexpr ListMember m_qualities = &CSayingMaker::m_qualities;
constexpr ListMember m_moods = &CSayingMaker::m_moods;
constexpr ListMember m_oftenAdverbs = &CSayingMaker::m_oftenAdverbs;
constexpr ListMember m_gerunds = &CSayingMaker::m_gerunds;
constexpr ListMember m_rareAdverbs = &CSayingMaker::m_rareAdverbs;
constexpr ListMember m_verbLeadIns = &CSayingMaker::m_verbLeadIns;
constexpr ListMember m_modalLeadIns = &CSayingMaker::m_modalLeadIns;
constexpr ListMember m_consequences = &CSayingMaker::m_consequences;
constexpr ListMember m_reasons = &CSayingMaker::m_reasons;
constexpr ListMember m_thatLeadIns = &CSayingMaker::m_thatLeadIns;
constexpr ListMember m_reactions = &CSayingMaker::m_reactions;
constexpr ListMember m_relations = &CSayingMaker::m_relations;

// Template n is kRecipes[n]: its bound texts A and B (.a, .b) are drawn first, then the
// body's draws from left to right, and the body's pieces are joined with nothing between.
// clang-format off
constexpr std::array<Recipe, kTemplateCount> kRecipes = {{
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

// Appends text shaped as the helpers written around it say, without temporary strings.
void AppendShaped(std::string& out, std::string_view text, Shape shape)
{
    const std::size_t start = out.size();
    switch (shape) {
    case Shape::AsIs:
    case Shape::Capitalized:
        out += text;
        break;
    case Shape::WithArticle:
    case Shape::CapitalizedWithArticle:
        out += ArticleFor(text);
        out += text;
        break;
    case Shape::PairFirst:
        out += PairFirst(text);
        break;
    case Shape::PairSecond:
        out += PairSecond(text);
        break;
    }
    if (shape == Shape::Capitalized || shape == Shape::CapitalizedWithArticle) {
        CapitalizeAt(out, start);
    }
}

}  // namespace

void ComposeBody(int templateNumber, CSayingMaker& maker, std::string& body)
{
    const Recipe& recipe = recipe::kRecipes.at(static_cast<std::size_t>(templateNumber));
    const std::array<const Piece*, 2> bindings = {&recipe.a, &recipe.b};
    std::array<std::string, 2> bound;
    for (std::size_t slot = 0; slot < bindings.size(); ++slot) {
        const Piece& binding = *bindings[slot];
        if (binding.source == Source::Draw) {
            AppendShaped(bound[slot], (maker.*binding.list).DrawView(), binding.shape);
        }
    }
    // One piece per statement: the order of the draws is part of what a template means.
    for (const Piece& piece : recipe.body) {
        switch (piece.source) {
        case Source::Nothing:
            return;
        case Source::Fragment:
            body += piece.fragment;
            break;
        case Source::Draw:
            AppendShaped(body, (maker.*piece.list).DrawView(), piece.shape);
            break;
        case Source::Bound:
            AppendShaped(body, bound[static_cast<std::size_t>(piece.slot)], piece.shape);
            break;
        }
    }
}

}  // namespace pondermill
