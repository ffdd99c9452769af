#pragma once

#include <cstddef>
#include <string_view>

#include "random_source.h"
#include "recipe_steps.h"
#include "saying_room.h"
#include "text_helpers.h"
#include "text_table.h"
#include "word_stock.h"

namespace pondermill {

// The composer (see recipe_interpreter.h) by which a maker makes its sayings: from the
// maker's lists with its random source, so every draw takes its entry out of its list.
// It composes into a room of its own, which the packed texts' slack lets it fill in whole
// blocks; the caller copies the finished saying out once.
class CMakerComposer {
public:
    using Text = std::string_view;

    CMakerComposer(WordLists& lists, CRandomSource& random) : m_lists(lists), m_random(random) {}

    int NextRandom() { return m_random.Next(); }

    template <DrawSite Site>
    Text Draw()
    {
        return m_lists[IndexOf(Site.list)].Draw(m_random);
    }

    void Append(std::string_view fragment) { m_room.Append(fragment); }

    // A drawn text is packed, with the slack that the room's block copies read; so is a
    // pair's half, which lies within its pair.
    template <Shape S>
    void AppendShaped(std::string_view text)
    {
        m_room.AppendDrawn<S>(text);
    }

    std::size_t BodyLength() const { return m_room.Length(); }
    void ReplaceBody(std::string_view canned) { m_room.Replace(canned); }

    std::string_view Saying() const { return m_room.Text(); }

private:
    WordLists& m_lists;
    CRandomSource& m_random;
    CSayingRoom<kPackedTextSlack, kLongestPackedText> m_room;
};

}  // namespace pondermill
