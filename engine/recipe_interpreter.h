#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include "templates.h"

// Runs the recipes for any composer: the composer says how a draw is made and where the
// text goes, the recipe says what is drawn, in which order, and how it is joined. The
// saying maker composes from its lists this way; a search composes a new maker's first
// saying from the full vocabulary the same way, without building any list.
//
// A composer provides, for ComposeTemplate:
//   using Text = ...;                                  what a draw gives (default-constructible)
//   template <DrawSite Site> Text Draw();              one draw, taking one number
//   void Append(std::string_view fragment);
//   template <Shape S> void AppendShaped(const Text&);
// and for ComposeSaying also:
//   int NextRandom();                                  the next number of the random source
//   std::size_t BodyLength() const;
//   void ReplaceBody(const Text& readyMade);
namespace pondermill {

// A body this long or longer is replaced by a ready-made saying, so that with its
// period a saying never passes 84 characters.
inline constexpr std::size_t kBodyLengthLimit = 84;

// Where one draw of a saying is made: from which list, as which draw of the saying (0 for
// the first after the template's number), and which earlier draws took from the same list.
struct DrawSite {
    ListMember list = nullptr;
    int ordinal = 0;
    int earlierCount = 0;
    std::array<int, 2> earlier = {};
};

inline constexpr std::size_t kMostDrawsOfOneRecipe = 7;

// The pieces of a recipe that draw, in the order they draw.
class CDrawingPieces {
public:
    // The bindings, then the body from left to right.
    explicit constexpr CDrawingPieces(const Recipe& recipe)
    {
        Add(recipe.a);
        Add(recipe.b);
        for (const Piece& piece : recipe.body) {
            Add(piece);
        }
    }

    constexpr const Piece* const* begin() const { return m_pieces.data(); }
    constexpr const Piece* const* end() const { return m_pieces.data() + m_count; }
    constexpr std::size_t size() const { return m_count; }
    constexpr const Piece& operator[](std::size_t ordinal) const { return *m_pieces[ordinal]; }

private:
    constexpr void Add(const Piece& piece)
    {
        if (piece.source == Source::Draw) {
            if (m_count == m_pieces.size()) {
                throw "a recipe draws more often than kMostDrawsOfOneRecipe";
            }
            m_pieces[m_count++] = &piece;
        }
    }

    std::array<const Piece*, kMostDrawsOfOneRecipe> m_pieces = {};
    std::size_t m_count = 0;
};

// The site of a drawing piece of recipe.
constexpr DrawSite SiteOf(const Recipe& recipe, const Piece& piece)
{
    const CDrawingPieces pieces(recipe);
    DrawSite site{piece.list};
    while (&pieces[static_cast<std::size_t>(site.ordinal)] != &piece) {
        const Piece& earlier = pieces[static_cast<std::size_t>(site.ordinal)];
        if (earlier.list == piece.list) {
            if (site.earlierCount == static_cast<int>(site.earlier.size())) {
                throw "a recipe draws more often from one list than DrawSite can tell";
            }
            site.earlier[static_cast<std::size_t>(site.earlierCount++)] = site.ordinal;
        }
        ++site.ordinal;
    }
    return site;
}

// The piece that draws the text that piece appends: itself, or the binding of a bound text.
constexpr const Piece& DrawnBy(const Recipe& recipe, const Piece& piece)
{
    if (piece.source != Source::Bound) {
        return piece;
    }
    return piece.slot == 0 ? recipe.a : recipe.b;
}

// How piece shapes the drawn text that it appends.
constexpr Shape AppendedShape(const Recipe& recipe, const Piece& piece)
{
    return piece.source == Source::Bound ? Combined(DrawnBy(recipe, piece).shape, piece.shape) : piece.shape;
}

// How many draws recipe makes.
constexpr int DrawCount(const Recipe& recipe) { return static_cast<int>(CDrawingPieces(recipe).size()); }

// The most draws that one saying makes: those of its recipe and the ready-made saying.
inline constexpr int kMostDrawsOfOneSaying = [] {
    int most = 0;
    for (const Recipe& recipe : kRecipes) {
        most = DrawCount(recipe) > most ? DrawCount(recipe) : most;
    }
    return most + 1;
}();

// The draw of a ready-made saying comes after all of the template's; no recipe draws from
// that list, so it never steps over an earlier draw.
inline constexpr DrawSite kReadyMadeSite{recipe::m_cannedSayings, kMostDrawsOfOneSaying - 1};
static_assert(
    [] {
        for (const Recipe& recipe : kRecipes) {
            for (const Piece* piece : CDrawingPieces(recipe)) {
                if (piece->list == kReadyMadeSite.list) {
                    return false;
                }
            }
        }
        return true;
    }(),
    "a recipe draws a ready-made saying");

namespace detail {

template <std::size_t T, std::size_t I, class Composer>
void AppendPiece(Composer& composer, const std::array<typename Composer::Text, 2>& bound)
{
    constexpr const Recipe& recipe = kRecipes[T];
    constexpr const Piece& piece = recipe.body[I];
    if constexpr (piece.source == Source::Fragment) {
        composer.Append(piece.Fragment());
    } else if constexpr (piece.source == Source::Draw) {
        composer.template AppendShaped<piece.shape>(composer.template Draw<SiteOf(recipe, piece)>());
    } else if constexpr (piece.source == Source::Bound) {
        composer.template AppendShaped<AppendedShape(recipe, piece)>(bound[piece.slot]);
    }
}

// Template T, unrolled: its lists, draw order and fragments become constants.
template <std::size_t T, class Composer>
void ComposeRecipe(Composer& composer)
{
    constexpr const Recipe& recipe = kRecipes[T];
    std::array<typename Composer::Text, 2> bound = {};
    if constexpr (recipe.a.source == Source::Draw) {
        bound[0] = composer.template Draw<SiteOf(recipe, recipe.a)>();
    }
    if constexpr (recipe.b.source == Source::Draw) {
        bound[1] = composer.template Draw<SiteOf(recipe, recipe.b)>();
    }
    // One piece after the other: the order of the draws is part of what a template means.
    [&]<std::size_t... I>(std::index_sequence<I...>) { (AppendPiece<T, I>(composer, bound), ...); }
    (std::make_index_sequence<recipe.body.size()>());
}

}  // namespace detail

// Composes the body of template templateNumber (0 to kTemplateCount - 1).
template <class Composer>
void ComposeTemplate(int templateNumber, Composer& composer)
{
    static constexpr auto kComposers = []<std::size_t... T>(std::index_sequence<T...>)
    {
        return std::array<void (*)(Composer&), sizeof...(T)>{&detail::ComposeRecipe<T, Composer>...};
    }
    (std::make_index_sequence<kTemplateCount>());
    kComposers[static_cast<std::size_t>(templateNumber)](composer);
}

// Picks a template, composes its body, replaces a body of kBodyLengthLimit characters or
// more by a ready-made saying, and closes it with a period. Returns the template number.
template <class Composer>
int ComposeSaying(Composer& composer)
{
    const int templateNumber = composer.NextRandom() % kTemplateCount;
    ComposeTemplate(templateNumber, composer);
    if (composer.BodyLength() >= kBodyLengthLimit) {
        composer.ReplaceBody(composer.template Draw<kReadyMadeSite>());
    }
    composer.Append(".");
    return templateNumber;
}

}  // namespace pondermill
