#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text_helpers.h"
#include "word_stock.h"

// How a template's recipe is written down: fixed fragments, draws from the maker's lists
// and uses of texts drawn beforehand (A, B), each shaped by the helpers written around it.
namespace pondermill {

enum class Source : std::uint8_t { Nothing, Fragment, Draw, Bound };

// A fixed text of a recipe. It is held by value rather than pointed to, so the recipe
// table has no pointers to fix up when a position-independent program starts.
struct FixedText {
    std::array<char, 23> chars = {};
    std::uint8_t length = 0;

    constexpr std::string_view View() const { return {chars.data(), length}; }
};

// One piece of a recipe.
struct Piece {
    Source source = Source::Nothing;
    Shape shape = Shape::AsIs;
    int slot = 0;  // which bound text a Bound piece uses: 0 for A, 1 for B
    ListId list = {};
    FixedText fragment = {};

    constexpr Piece() = default;
    // A quoted fragment stands in a recipe as itself.
    template <std::size_t N>
    constexpr Piece(const char (&text)[N]) : source(Source::Fragment)
    {
        if (N - 1 > fragment.chars.size()) {
            throw "a fragment longer than a piece holds";
        }
        for (std::size_t i = 0; i < N - 1; ++i) {
            fragment.chars[i] = text[i];
        }
        fragment.length = N - 1;
    }
};

struct Recipe {
    Piece a = {};  // drawn before the body, in the order a, b
    Piece b = {};
    std::array<Piece, 10> body = {};
};

// The shape of a bound text as one of its uses appends it: the use's helper applied to
// the text as its binding shaped it.
constexpr Shape Combined(Shape binding, Shape use)
{
    if (binding == Shape::AsIs) {
        return use;
    }
    if (binding == Shape::WithArticle && use == Shape::AsIs) {
        return Shape::WithArticle;
    }
    if (binding == Shape::WithArticle && use == Shape::Capitalized) {
        return Shape::CapitalizedWithArticle;
    }
    throw "this helper cannot be applied to that bound text";
}

// The notation itself. A combination of helpers that no recipe uses does not compile.
namespace recipe {

constexpr Piece Draw(ListId list)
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

inline constexpr Piece A = Bound(0);
inline constexpr Piece B = Bound(1);

// Recipes name the lists by their ids alone.
using enum ListId;

}  // namespace recipe

}  // namespace pondermill
