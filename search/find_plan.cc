#include "find_plan.h"

#include <algorithm>
#include <bitset>

#include "recipe_steps.h"
#include "saying_limits.h"

namespace pondermill {

namespace {

using State = CFindPlan::State;
using StateSet = std::bitset<CTextAutomaton::kLongestText + 1>;
using ShapeClasses = std::array<bool, CFindPlan::kShapeClassCount>;

// A shape that stands for each class.
constexpr std::array kClassShapes = {Shape::AsIs, Shape::WithArticle, Shape::PairFirst, Shape::PairSecond};
static_assert([] {
    for (std::size_t shapeClass = 0; shapeClass < kClassShapes.size(); ++shapeClass) {
        if (CFindPlan::ShapeClass(kClassShapes[shapeClass]) != shapeClass) {
            return false;
        }
    }
    return kClassShapes.size() == CFindPlan::kShapeClassCount;
}());

// Which shape classes of each list's entries a saying can append: the recipes' and the
// canned sayings'.
std::array<ShapeClasses, kListCount> ShapeClassesAppended()
{
    std::array<ShapeClasses, kListCount> appended = {};
    appended[IndexOf(kCannedSayingSite.list)][CFindPlan::ShapeClass(Shape::AsIs)] = true;
    for (const CRecipeSteps& steps : kRecipeSteps) {
        for (const RecipeStep& step : steps) {
            if (step.kind == StepKind::AppendDrawn) {
                appended[IndexOf(step.site.list)][CFindPlan::ShapeClass(step.shape)] = true;
            }
        }
    }
    return appended;
}

void WriteRow(const CTextAutomaton& automaton, std::string_view piece, State* row)
{
    for (std::size_t state = 0; state < automaton.StateCount(); ++state) {
        row[state] = automaton.Read(static_cast<State>(state), piece);
    }
    row[automaton.StateCount()] = static_cast<State>(piece.size());
}

void AppendRow(const CTextAutomaton& automaton, std::string_view piece, std::vector<State>& rows)
{
    const std::size_t start = rows.size();
    rows.resize(start + automaton.StateCount() + 1);
    WriteRow(automaton, piece, &rows[start]);
}

StateSet Through(const StateSet& from, const State* row, std::size_t stateCount)
{
    StateSet to;
    for (std::size_t state = 0; state < stateCount; ++state) {
        if (from[state]) {
            to.set(row[state]);
        }
    }
    return to;
}

// Per state, every state that some entry of a list, in one shape class, leads to.
using Successors = std::vector<StateSet>;

Successors SuccessorsOf(const std::vector<State>& entryRows, std::size_t shapeClass, std::size_t rowLength)
{
    const std::size_t stateCount = rowLength - 1;
    Successors successors(stateCount);
    const std::size_t blockLength = CFindPlan::kShapeClassCount * rowLength;
    for (std::size_t block = 0; block < entryRows.size(); block += blockLength) {
        const State* const row = &entryRows[block + shapeClass * rowLength];
        for (std::size_t state = 0; state < stateCount; ++state) {
            successors[state].set(row[state]);
        }
    }
    return successors;
}

StateSet Through(const StateSet& from, const Successors& successors)
{
    StateSet to;
    for (std::size_t state = 0; state < successors.size(); ++state) {
        if (from[state]) {
            to |= successors[state];
        }
    }
    return to;
}

}  // namespace

CFindPlan::CFindPlan(const CFullLists& lists, std::string_view text)
{
    if (text.size() > CTextAutomaton::kLongestText) {
        return;
    }
    const CTextAutomaton automaton(text);
    m_stateCount = automaton.StateCount();
    m_found = automaton.Found();

    const std::array<ShapeClasses, kListCount> appended = ShapeClassesAppended();
    std::array<std::array<Successors, kShapeClassCount>, kListCount> successors;
    for (std::size_t list = 0; list < kListCount; ++list) {
        const std::vector<EntryText>& entries = lists.At(static_cast<ListId>(list)).entries;
        m_entryRows[list].assign(entries.size() * kShapeClassCount * RowLength(), 0);
        for (std::size_t shapeClass = 0; shapeClass < kShapeClassCount; ++shapeClass) {
            if (!appended[list][shapeClass]) {
                continue;
            }
            for (std::size_t position = 0; position < entries.size(); ++position) {
                WriteRow(automaton, Shaped(entries[position].View(), kClassShapes[shapeClass]),
                         &m_entryRows[list][(position * kShapeClassCount + shapeClass) * RowLength()]);
            }
            successors[list][shapeClass] = SuccessorsOf(m_entryRows[list], shapeClass, RowLength());
        }
    }

    for (std::size_t t = 0; t < kTemplateCount; ++t) {
        for (const RecipeStep& step : kRecipeSteps[t]) {
            if (step.kind == StepKind::AppendFragment) {
                AppendRow(automaton, step.fragment.View(), m_fragmentRows[t]);
            }
        }
        AppendRow(automaton, ".", m_fragmentRows[t]);
    }

    // A canned saying replaces a whole body, so it is read from the first state.
    bool cannedHolds = false;
    for (const EntryText& canned : lists.At(kCannedSayingSite.list).entries) {
        cannedHolds = cannedHolds || automaton.Read(automaton.Read(0, canned.View()), ".") == m_found;
    }

    // Which states each template's pieces can reach, whichever entries are drawn: more
    // than any one saying reaches, so no template that can hold the text is left out.
    const std::array<bool, kTemplateCount> mayRunLong = TemplatesThatMayRunLong(lists);
    for (std::size_t t = 0; t < kTemplateCount; ++t) {
        StateSet reached;
        reached.set(0);
        const State* fragment = m_fragmentRows[t].data();
        for (const RecipeStep& step : kRecipeSteps[t]) {
            if (step.kind == StepKind::AppendFragment) {
                reached = Through(reached, fragment, m_stateCount);
                fragment += RowLength();
            } else if (step.kind == StepKind::AppendDrawn) {
                reached = Through(reached, successors[IndexOf(step.site.list)][ShapeClass(step.shape)]);
            }
        }
        m_templateCanHold[t] = Through(reached, fragment, m_stateCount)[m_found] || (mayRunLong[t] && cannedHolds);
    }
}

bool CFindPlan::NoTemplateCanHold() const
{
    return std::none_of(m_templateCanHold.begin(), m_templateCanHold.end(), [](bool canHold) { return canHold; });
}

}  // namespace pondermill
