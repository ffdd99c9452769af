#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "first_saying.h"
#include "full_lists.h"
#include "templates.h"

namespace pondermill {

// What a search for a text can tell from the entries a first saying draws, before any
// text is composed. For most templates a text can sit in their sayings only inside one
// drawn entry: in none of their fragments, across no place where two pieces meet, and in
// no canned saying. For those, a saying whose entries all lack the text is dropped at
// once; every other saying is composed and searched.
class CFindPlan {
public:
    // text must not be empty.
    CFindPlan(const CFullLists& lists, std::string_view text);

    // True when only the drawn entries of this template's sayings can hold the text.
    bool EntriesTell(int templateNumber) const { return m_entriesTell[static_cast<std::size_t>(templateNumber)]; }
    // Per entry of the list at listIndex: bit S set when the entry, shaped S, holds the text.
    const std::vector<std::uint8_t>& EntryFlags(std::size_t listIndex) const { return m_entryFlags[listIndex]; }

private:
    std::array<bool, kTemplateCount> m_entriesTell = {};
    std::array<std::vector<std::uint8_t>, kDrawnListCount> m_entryFlags;
};

// Runs a recipe for its draws only and tells whether an entry holds the text.
class CEntryFlagComposer : public CFullListDrawer {
public:
    using Text = std::uint8_t;  // the drawn entry's flags

    // state: the random state after the template's number.
    CEntryFlagComposer(const CFullLists& lists, const CFindPlan& plan, std::uint32_t state)
        : CFullListDrawer(lists, state), m_plan(plan)
    {
    }

    template <DrawSite Site>
    Text Draw()
    {
        constexpr std::size_t kListIndex = FullListIndex(Site.list);
        return m_plan.EntryFlags(kListIndex)[DrawPosition<Site>()];
    }

    void Append(std::string_view) {}

    template <Shape S>
    void AppendShaped(Text flags)
    {
        m_found |= (flags >> static_cast<unsigned>(S)) & 1u;
    }

    bool Found() const { return m_found != 0; }

private:
    const CFindPlan& m_plan;
    unsigned m_found = 0;
};

}  // namespace pondermill
