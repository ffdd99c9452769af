#include "saying_limits.h"

#include <algorithm>

#include "text_helpers.h"

namespace pondermill {

namespace {

std::size_t LoweredIndex(char byte) { return static_cast<unsigned char>(ToLowerAscii(byte)); }

std::size_t LongestShaped(const CFullLists::List& list, Shape shape)
{
    std::size_t longest = 0;
    for (const EntryText& entry : list.entries) {
        longest = std::max(longest, Shaped(entry.View(), shape).size());
    }
    return longest;
}

}  // namespace

CSayingLimits::CSayingLimits(const CFullLists& lists)
{
    m_longestSaying = kBodyLengthLimit;  // a composed body is shorter than that, and has its period
    for (const EntryText& entry : lists.At(kCannedSayingSite.list).entries) {
        m_longestSaying = std::max<std::size_t>(m_longestSaying, entry.length + 1u);
    }

    for (const WordStock& stock : kWordStock) {
        for (const EntryText& entry : lists.At(stock.list).entries) {
            Allow(entry.View());
        }
    }
    for (const CRecipeSteps& steps : kRecipeSteps) {
        for (const RecipeStep& step : steps) {
            Allow(step.fragment.View());
        }
    }
    Allow(ArticleFor("a"));
    Allow(ArticleFor("b"));
    Allow(".");
}

std::optional<std::size_t> CSayingLimits::ByteNoSayingHolds(std::string_view text) const
{
    const auto stray = std::find_if(text.begin(), text.end(), [this](char c) { return !m_held[LoweredIndex(c)]; });
    return stray == text.end() ? std::nullopt : std::optional<std::size_t>(stray - text.begin());
}

std::array<bool, kTemplateCount> TemplatesThatMayRunLong(const CFullLists& lists)
{
    std::array<bool, kTemplateCount> mayRunLong = {};
    for (std::size_t t = 0; t < kRecipeSteps.size(); ++t) {
        std::size_t longest = 0;
        for (const RecipeStep& step : kRecipeSteps[t]) {
            if (step.kind == StepKind::AppendFragment) {
                longest += step.fragment.length;
            } else if (step.kind == StepKind::AppendDrawn) {
                longest += LongestShaped(lists.At(step.site.list), step.shape);
            }
        }
        mayRunLong[t] = longest >= kBodyLengthLimit;
    }
    return mayRunLong;
}

void CSayingLimits::Allow(std::string_view text)
{
    for (const char c : text) {
        m_held[LoweredIndex(c)] = true;
    }
}

}  // namespace pondermill
