#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "random_source.h"
#include "recipe_interpreter.h"
#include "recipe_steps.h"
#include "saying_maker.h"
#include "text_helpers.h"

namespace pondermill {

// The composer (see recipe_interpreter.h) by which a maker makes its sayings: from the
// maker's lists with its random source, so every draw takes its entry out of its list.
// It composes into a room of its own, copying drawn texts in whole blocks, which their
// slack allows; the caller copies the finished saying out once.
class CMakerComposer {
public:
    using Text = std::string_view;

    CMakerComposer(CSayingMaker& maker, CRandomSource& random) : m_maker(maker), m_random(random) {}

    int NextRandom() { return m_random.Next(); }

    template <DrawSite Site>
    std::string_view Draw()
    {
        return (m_maker.*Site.list).Draw(m_random);
    }

    void Append(std::string_view fragment)
    {
        std::memcpy(WritePosition(), fragment.data(), fragment.size());
        m_length += fragment.size();
    }

    template <Shape S>
    void AppendShaped(std::string_view text)
    {
        char* const start = WritePosition();
        if constexpr (S == Shape::WithArticle || S == Shape::CapitalizedWithArticle) {
            const bool an = !text.empty() && IsVowel(text.front());
            std::memcpy(start, "an ", 3);
            start[1] = an ? 'n' : ' ';
            m_length += an ? 3 : 2;
        }
        if constexpr (S == Shape::PairFirst) {
            AppendBlocks(PairFirst(text));
        } else if constexpr (S == Shape::PairSecond) {
            AppendBlocks(PairSecond(text));
        } else {
            AppendBlocks(text);
        }
        if constexpr (S == Shape::Capitalized || S == Shape::CapitalizedWithArticle) {
            start[0] = ToUpperAscii(start[0]);
        }
    }

    std::size_t BodyLength() const { return m_length; }

    void ReplaceBody(std::string_view canned)
    {
        m_length = 0;
        AppendBlocks(canned);
    }

    std::string_view Saying() const { return {m_room.data(), m_length}; }

private:
    // Text beyond this length is not kept: a body that long is replaced anyway. A finished
    // saying, a shorter body or a canned text with its period, is kept whole.
    static constexpr std::size_t kKeptLength = 128;
    static_assert(kKeptLength > kBodyLengthLimit && kKeptLength > kLongestPackedText);

    // Past the kept length everything lands on the same place.
    char* WritePosition() { return m_room.data() + std::min(m_length, kKeptLength); }

    // Copies text, a packed text or a part of one that ends where it does, in whole blocks
    // (most texts fit in one) and counts only the text.
    void AppendBlocks(std::string_view text)
    {
        char* const target = WritePosition();
        std::size_t copied = 0;
        do {
            std::memcpy(target + copied, text.data() + copied, kPackedTextSlack);
            copied += kPackedTextSlack;
        } while (copied < text.size());
        m_length += text.size();
    }

    CSayingMaker& m_maker;
    CRandomSource& m_random;
    std::size_t m_length = 0;
    // The kept text, then room for an article, one more text and the slack of its last block.
    std::array<char, kKeptLength + 3 + kLongestPackedText + kPackedTextSlack> m_room;
};

}  // namespace pondermill
