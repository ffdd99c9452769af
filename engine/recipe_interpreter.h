#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include "recipe_steps.h"

// Runs the recipes for any composer: the composer says how a draw is made and where the
// text goes, the recipe's steps say what is drawn, in which order, and how it is joined.
// The saying maker composes from its lists this way; a search composes a new maker's first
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
//   void ReplaceBody(const Text& canned);
namespace pondermill {

// A body this long or longer is replaced by a canned saying, so that with its period a
// saying never passes 84 characters.
inline constexpr std::size_t kBodyLengthLimit = 84;

namespace detail {

template <RecipeStep Step, class Composer>
void RunStep(Composer& composer, std::array<typename Composer::Text, kMostDrawsOfOneRecipe>& drawn)
{
    if constexpr (Step.kind == StepKind::Draw) {
        drawn[Step.site.ordinal] = composer.template Draw<Step.site>();
    } else if constexpr (Step.kind == StepKind::AppendFragment) {
        // A copy of its own: clang 14 cannot point into a template parameter object.
        static constexpr FixedText kFragment = Step.fragment;
        composer.Append(kFragment.View());
    } else {
        composer.template AppendShaped<Step.shape>(drawn[Step.site.ordinal]);
    }
}

// Template T, unrolled: its lists, draw order and fragments become constants.
template <std::size_t T, class Composer>
void ComposeRecipe(Composer& composer)
{
    constexpr const CRecipeSteps& steps = kRecipeSteps[T];
    std::array<typename Composer::Text, kMostDrawsOfOneRecipe> drawn = {};
    // One step after the other: the order of the draws is part of what a template means.
    [&]<std::size_t... I>(std::index_sequence<I...>) { (RunStep<steps[I]>(composer, drawn), ...); }
    (std::make_index_sequence<steps.size()>());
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
// more by a canned saying, and closes it with a period. Returns the template number.
template <class Composer>
int ComposeSaying(Composer& composer)
{
    const int templateNumber = composer.NextRandom() % kTemplateCount;
    ComposeTemplate(templateNumber, composer);
    if (composer.BodyLength() >= kBodyLengthLimit) {
        composer.ReplaceBody(composer.template Draw<kCannedSayingSite>());
    }
    composer.Append(".");
    return templateNumber;
}

}  // namespace pondermill
