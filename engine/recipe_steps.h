#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "templates.h"

// What composing by a recipe does, step by step: its draws, in the order they are made,
// and what it appends. The engine composes sayings by these steps and the searches read
// sayings back by them, so the recipe notation is understood in this one place.
namespace pondermill {

// Where one draw of a saying is made: from which list, as which draw of the saying (0 for
// the first after the template's number), and which earlier draws took from the same list.
struct DrawSite {
    ListId list = {};
    int ordinal = 0;
    int earlierCount = 0;
    std::array<int, 2> earlier = {};
};

enum class StepKind : std::uint8_t {
    Draw,            // draws from site.list and keeps the text; appends nothing
    AppendFragment,  // appends fragment
    AppendDrawn,     // appends the text of the draw at site, shaped as shape says
};

struct RecipeStep {
    StepKind kind = StepKind::Draw;
    DrawSite site = {};
    Shape shape = Shape::AsIs;
    FixedText fragment = {};
};

inline constexpr std::size_t kMostDrawsOfOneRecipe = 7;

// A recipe's steps: its bindings' draws, then its body from left to right, where a drawing
// piece draws and then appends, and a use of a bound text only appends.
class CRecipeSteps {
public:
    explicit constexpr CRecipeSteps(const Recipe& recipe)
    {
        std::array<DrawSite, 2> bound = {};
        if (recipe.a.source == Source::Draw) {
            bound[0] = AddDraw(recipe.a.list);
        }
        if (recipe.b.source == Source::Draw) {
            bound[1] = AddDraw(recipe.b.list);
        }
        for (const Piece& piece : recipe.body) {
            if (piece.source == Source::Fragment) {
                Add({.kind = StepKind::AppendFragment, .fragment = piece.fragment});
            } else if (piece.source == Source::Draw) {
                Add({.kind = StepKind::AppendDrawn, .site = AddDraw(piece.list), .shape = piece.shape});
            } else if (piece.source == Source::Bound) {
                const Piece& binding = piece.slot == 0 ? recipe.a : recipe.b;
                Add({.kind = StepKind::AppendDrawn,
                     .site = bound[static_cast<std::size_t>(piece.slot)],
                     .shape = Combined(binding.shape, piece.shape)});
            }
        }
    }

    constexpr const RecipeStep* begin() const { return m_steps.data(); }
    constexpr const RecipeStep* end() const { return m_steps.data() + m_count; }
    constexpr std::size_t size() const { return m_count; }
    constexpr const RecipeStep& operator[](std::size_t index) const { return m_steps[index]; }

    constexpr int DrawCount() const { return m_drawCount; }

private:
    constexpr void Add(const RecipeStep& step)
    {
        if (m_count == m_steps.size()) {
            throw "a recipe has more steps than CRecipeSteps holds";
        }
        m_steps[m_count++] = step;
    }

    constexpr DrawSite AddDraw(ListId list)
    {
        if (m_drawCount == static_cast<int>(kMostDrawsOfOneRecipe)) {
            throw "a recipe draws more often than kMostDrawsOfOneRecipe";
        }
        DrawSite site{list, m_drawCount++};
        for (const RecipeStep& step : *this) {
            if (step.kind == StepKind::Draw && step.site.list == list) {
                if (site.earlierCount == static_cast<int>(site.earlier.size())) {
                    throw "a recipe draws more often from one list than DrawSite can tell";
                }
                site.earlier[static_cast<std::size_t>(site.earlierCount++)] = step.site.ordinal;
            }
        }
        Add({.kind = StepKind::Draw, .site = site});
        return site;
    }

    // Each body piece appends once, and a drawing one draws first.
    std::array<RecipeStep, kMostDrawsOfOneRecipe + std::tuple_size_v<decltype(Recipe::body)>> m_steps = {};
    std::size_t m_count = 0;
    int m_drawCount = 0;
};

// The steps of template n are kRecipeSteps[n], read once, when the program is compiled.
inline constexpr std::array<CRecipeSteps, kTemplateCount> kRecipeSteps = []<std::size_t... T>(std::index_sequence<T...>)
{
    return std::array<CRecipeSteps, kTemplateCount>{CRecipeSteps(kRecipes[T])...};
}
(std::make_index_sequence<kTemplateCount>());

// The most draws that one saying makes: those of its recipe and the canned saying.
inline constexpr int kMostDrawsOfOneSaying = [] {
    int most = 0;
    for (const CRecipeSteps& steps : kRecipeSteps) {
        most = std::max(most, steps.DrawCount());
    }
    return most + 1;
}();

// The draw of a canned saying comes after all of the template's; no recipe draws from
// that list, so it never steps over an earlier draw.
inline constexpr DrawSite kCannedSayingSite{ListId::CannedSayings, kMostDrawsOfOneSaying - 1};
static_assert(
    [] {
        for (const CRecipeSteps& steps : kRecipeSteps) {
            for (const RecipeStep& step : steps) {
                if (step.kind == StepKind::Draw && step.site.list == kCannedSayingSite.list) {
                    return false;
                }
            }
        }
        return true;
    }(),
    "a recipe draws a canned saying");

}  // namespace pondermill
