#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "first_saying.h"
#include "full_lists.h"
#include "templates.h"
#include "text_automaton.h"

namespace pondermill {

// What a search for a text works out once, so that a first saying is never composed: for
// each piece a saying can be made of (a drawn entry in each of its shapes, a fixed fragment,
// the closing period, a canned saying), the state a text automaton reaches after reading the
// piece from each state, and the piece's length. A seed then costs its draws and one look-up
// per piece. Pushing every state a template's pieces can reach through its recipe tells
// which templates can ever hold the text; the seeds of the others cost one number.
//
// Memory: a row of the text's length + 2 bytes per piece: four shapes of each entry of the
// full lists, and each template's fragments. With the vocabulary's 1601 entries that is
// under 1 MiB for the longest text a saying can hold; a longer text is held by none, and
// gets no rows.
class CFindPlan {
public:
    using State = CTextAutomaton::State;

    // text must not be empty; one longer than kLongestText is held by no template.
    CFindPlan(const CFullLists& lists, std::string_view text);

    bool TemplateCanHold(int templateNumber) const
    {
        return m_templateCanHold[static_cast<std::size_t>(templateNumber)];
    }
    bool NoTemplateCanHold() const;

    // A row: the state after the piece from each state, then the piece's length.
    std::size_t RowLength() const { return m_stateCount + 1; }
    // The rows of the entry at position of the list at listIndex: one per shape class.
    const State* EntryRows(std::size_t listIndex, std::uint32_t position) const
    {
        return m_entryRows[listIndex].data() + position * kShapeClassCount * RowLength();
    }
    // The rows of template templateNumber's fragments in the order it appends them, then
    // the closing period's.
    const State* FragmentRows(int templateNumber) const
    {
        return m_fragmentRows[static_cast<std::size_t>(templateNumber)].data();
    }
    State Found() const { return m_found; }

    // Lowered, a shape changes no more than whether an article comes first, and which half
    // of a pair is taken.
    static constexpr std::size_t kShapeClassCount = 4;
    static constexpr std::size_t ShapeClass(Shape shape)
    {
        switch (shape) {
        case Shape::AsIs:
        case Shape::Capitalized:
            return 0;
        case Shape::WithArticle:
        case Shape::CapitalizedWithArticle:
            return 1;
        case Shape::PairFirst:
            return 2;
        case Shape::PairSecond:
            return 3;
        }
        return 0;
    }

private:
    std::size_t m_stateCount = 0;
    State m_found = 0;
    std::array<bool, kTemplateCount> m_templateCanHold = {};
    std::array<std::vector<State>, kListCount> m_entryRows;
    std::array<std::vector<State>, kTemplateCount> m_fragmentRows;
};

// Composes a first saying by the plan's rows: where the composer of first_saying.h would
// write a piece, this one reads the piece's row, and keeps only the automaton's state and
// the body's length.
class CFindPlanComposer : public CFullListDrawer {
public:
    using Text = const CFindPlan::State*;  // the rows of the drawn entry

    // state: the random state after the number that picked template templateNumber.
    CFindPlanComposer(const CFullLists& lists, const CFindPlan& plan, int templateNumber, std::uint32_t state)
        : CFullListDrawer(lists, state),
          m_plan(plan),
          m_rowLength(plan.RowLength()),
          m_nextFragment(plan.FragmentRows(templateNumber))
    {
    }

    template <DrawSite Site>
    Text Draw()
    {
        constexpr std::size_t kListIndex = IndexOf(Site.list);
        return m_plan.EntryRows(kListIndex, DrawPosition<Site>());
    }

    void Append(std::string_view)
    {
        Read(m_nextFragment);
        m_nextFragment += m_rowLength;
    }

    template <Shape S>
    void AppendShaped(Text rows)
    {
        Read(rows + CFindPlan::ShapeClass(S) * m_rowLength);
    }

    std::size_t BodyLength() const { return m_length; }

    void ReplaceBody(Text canned)
    {
        m_state = 0;
        m_length = 0;
        AppendShaped<Shape::AsIs>(canned);
    }

    // Whether what was read holds the text.
    bool Found() const { return m_state == m_plan.Found(); }

private:
    void Read(const CFindPlan::State* row)
    {
        m_state = row[m_state];
        m_length += row[m_rowLength - 1];
    }

    const CFindPlan& m_plan;
    const std::size_t m_rowLength;
    const CFindPlan::State* m_nextFragment;
    CFindPlan::State m_state = 0;
    std::size_t m_length = 0;
};

}  // namespace pondermill
