#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "recipe_interpreter.h"
#include "recipe_steps.h"
#include "text_helpers.h"

namespace pondermill {

// The room in which a composer writes a saying. Drawn texts are copied in whole blocks of
// BlockSize bytes, which the slack their caller keeps after each allows (most fit in one);
// no drawn text or fragment is longer than LongestText.
template <std::size_t BlockSize, std::size_t LongestText>
class CSayingRoom {
public:
    // Text beyond this length is not kept: a body that long is replaced anyway. A finished
    // saying, a shorter body or a canned text with its period, is kept whole.
    static constexpr std::size_t kKeptLength = 128;
    static_assert(kKeptLength > kBodyLengthLimit && kKeptLength > LongestText);
    static_assert(
        [] {
            for (const CRecipeSteps& steps : kRecipeSteps) {
                for (const RecipeStep& step : steps) {
                    if (step.fragment.length > LongestText) {
                        return false;
                    }
                }
            }
            return true;
        }(),
        "a fragment does not fit the room of a piece");

    void Clear() { m_length = 0; }

    void Append(std::string_view fragment)
    {
        std::memcpy(WritePosition(), fragment.data(), fragment.size());
        m_length += fragment.size();
    }

    // Appends a drawn text as shape S takes it: one half of a pair, or the whole, with its
    // article, capitalized. drawn is a string_view or a text whose halves PairFirst and
    // PairSecond find; it must be readable BlockSize bytes past its end.
    template <Shape S, class Drawn>
    void AppendDrawn(const Drawn& drawn)
    {
        if constexpr (S == Shape::PairFirst) {
            AppendShaped<S>(PairFirst(drawn));
        } else if constexpr (S == Shape::PairSecond) {
            AppendShaped<S>(PairSecond(drawn));
        } else {
            AppendShaped<S>(std::string_view(drawn));
        }
    }

    // Starts again with text alone; text must be readable BlockSize bytes past its end.
    void Replace(std::string_view text)
    {
        m_length = 0;
        AppendBlocks(text);
    }

    std::size_t Length() const { return m_length; }
    std::string_view Text() const { return {m_bytes.data(), m_length}; }

private:
    template <Shape S>
    void AppendShaped(std::string_view part)
    {
        char* const start = WritePosition();
        if constexpr (S == Shape::WithArticle || S == Shape::CapitalizedWithArticle) {
            const bool an = !part.empty() && IsVowel(part.front());
            std::memcpy(start, "an ", 3);
            start[1] = an ? 'n' : ' ';
            m_length += an ? 3 : 2;
        }
        AppendBlocks(part);
        if constexpr (S == Shape::Capitalized || S == Shape::CapitalizedWithArticle) {
            start[0] = ToUpperAscii(start[0]);
        }
    }

    // Past the kept length everything lands on the same place.
    char* WritePosition() { return m_bytes.data() + std::min(m_length, kKeptLength); }

    // Counts only the text, not the slack copied after it.
    void AppendBlocks(std::string_view text)
    {
        char* const target = WritePosition();
        std::size_t copied = 0;
        do {
            std::memcpy(target + copied, text.data() + copied, BlockSize);
            copied += BlockSize;
        } while (copied < text.size());
        m_length += text.size();
    }

    std::size_t m_length = 0;
    // The kept text, then room for an article, one more text and the slack of its last block.
    std::array<char, kKeptLength + 3 + LongestText + BlockSize> m_bytes;
};

}  // namespace pondermill
