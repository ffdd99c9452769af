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
// and for FinishSaying also:
//   std::size_t BodyLength() const;
//   void ReplaceBody(const Text& canned);
// and for ComposeSaying also:
//   int NextRandom();                                  the next number of the random source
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

}  // namespace detail

// Composes the body of template T, unrolled: its lists, draw order and fragments become
// constants.
template <std::size_t T, class Composer>
void ComposeRecipe(Composer& composer)
{
    constexpr const CRecipeSteps& steps = kRecipeSteps[T];
    std::array<typename Composer::Text, kMostDrawsOfOneRecipe> drawn = {};
    // One step after the other: the order of the draws is part of what a template means.
    [&]<std::size_t... I>(std::index_sequence<I...>) { (detail::RunStep<steps[I]>(composer, drawn), ...); }
    (std::make_index_sequence<steps.size()>());
}

// Composes the body of template templateNumber (0 to kTemplateCount - 1).
template <class Composer>
void ComposeTemplate(int templateNumber, Composer& composer)
{
    static constexpr auto kComposers = []<std::size_t... T>(std::index_sequence<T...>)
    {
        return std::array<void (*)(Composer&), sizeof...(T)>{&ComposeRecipe<T, Composer>...};
    }
    (std::make_index_sequence<kTemplateCount>());
    kComposers[static_cast<std::size_t>(templateNumber)](composer);
}

// Replaces a composed body of kBodyLengthLimit characters or more by a canned saying, and
// closes the saying with a period.
template <class Composer>
void FinishSaying(Composer& composer)
{
    if (composer.BodyLength() >= kBodyLengthLimit) [[unlikely]] {
        composer.ReplaceBody(composer.template Draw<kCannedSayingSite>());
    }
    composer.Append(".");
}

// Picks a template, composes its body and finishes the saying. Returns the template number.
template <class Composer>
int ComposeSaying(Composer& composer)
{
    const int templateNumber = composer.NextRandom() % kTemplateCount;
    ComposeTemplate(templateNumber, composer);
    FinishSaying(composer);
    return templateNumber;
}

}  // namespace pondermill
