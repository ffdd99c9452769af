#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "full_lists.h"
#include "random_source.h"
#include "recipe_interpreter.h"
#include "saying_room.h"
#include "text_helpers.h"
#include "text_table.h"

// The first saying of a new maker seeded with any seed, made tens of times faster than by
// the maker itself: a new maker's lists are full, so a draw is an index into the list's
// vocabulary, and a second draw from the same list only has to step over the first.
namespace pondermill {

// What a first saying is, and what it cost.
struct FirstSaying {
    std::string_view text;  // with its period
    int templateNumber = 0;
    int randomNumbersTaken = 0;
};

// Room for any body while it is composed, to be reused from saying to saying.
using SayingBuffer = CSayingRoom<kEntryTextSlack, kLongestPackedText>;

// Draws from a new maker's full lists without changing them: an index into the list's
// vocabulary that steps over the entries earlier draws of the same saying took.
class CFullListDrawer {
public:
    CFullListDrawer(const CFullLists& lists, std::uint32_t state) : m_lists(lists), m_random(state) {}

    int NextRandom() { return m_random.Next(); }

    // The vocabulary position of the entry that the draw at Site takes.
    template <DrawSite Site>
    std::uint32_t DrawPosition()
    {
        const CFullLists::List& list = m_lists.At(Site.list);
        std::uint32_t index = list.template Remainder<Site.earlierCount>(static_cast<std::uint32_t>(NextRandom()));
        // The list has lost the entries of the earlier draws: step over them, lowest first.
        if constexpr (Site.earlierCount == 1) {
            index += index >= m_drawn[Site.earlier[0]] ? 1 : 0;
        } else if constexpr (Site.earlierCount == 2) {
            const std::uint32_t first = m_drawn[Site.earlier[0]];
            const std::uint32_t second = m_drawn[Site.earlier[1]];
            index += index >= std::min(first, second) ? 1 : 0;
            index += index >= std::max(first, second) ? 1 : 0;
        }
        m_drawn[Site.ordinal] = index;
        return index;
    }

    const CFullLists& Lists() const { return m_lists; }
    int RandomNumbersTaken() const { return static_cast<int>(m_random.NumbersTaken()); }

private:
    const CFullLists& m_lists;
    CRandomSource m_random;
    std::array<std::uint32_t, kMostDrawsOfOneSaying> m_drawn;
};

// Composes a first saying on the full lists; see recipe_interpreter.h.
class CFirstSayingComposer : public CFullListDrawer {
public:
    using Text = EntryText;

    CFirstSayingComposer(const CFullLists& lists, std::uint32_t seed, SayingBuffer& buffer)
        : CFullListDrawer(lists, seed), m_room(buffer)
    {
        m_room.Clear();
    }

    template <DrawSite Site>
    Text Draw()
    {
        return Lists().At(Site.list).entries[DrawPosition<Site>()];
    }

    void Append(std::string_view fragment) { m_room.Append(fragment); }

    template <Shape S>
    void AppendShaped(const Text& entry)
    {
        m_room.AppendDrawn<S>(entry);
    }

    std::size_t BodyLength() const { return m_room.Length(); }
    void ReplaceBody(const Text& canned) { m_room.Replace(canned.View()); }

    std::string_view Saying() const { return m_room.Text(); }

private:
    SayingBuffer& m_room;
};

// The first saying of seed, written into buffer; its text stays valid while buffer does.
inline FirstSaying MakeFirstSaying(const CFullLists& lists, std::uint32_t seed, SayingBuffer& buffer)
{
    CFirstSayingComposer composer(lists, seed, buffer);
    FirstSaying saying;
    saying.templateNumber = ComposeSaying(composer);
    saying.text = composer.Saying();
    saying.randomNumbersTaken = composer.RandomNumbersTaken();
    return saying;
}

}  // namespace pondermill
