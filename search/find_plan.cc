#include "find_plan.h"

#include <map>
#include <utility>

#include "recipe_steps.h"
#include "text_finder.h"

namespace pondermill {

namespace {

constexpr std::array kShapes = {Shape::AsIs,      Shape::Capitalized, Shape::WithArticle, Shape::CapitalizedWithArticle,
                                Shape::PairFirst, Shape::PairSecond};

// How a match of the lowered text could cross the end or the start of one piece's texts,
// for a split of the text after k characters (k from 1 to its length - 1).
struct PieceEdges {
    std::vector<bool> endsWithHead;       // some text ends with the text's first k characters
    std::vector<bool> startsAgreeOnTail;  // some text starts with the rest, or the rest with it
};

PieceEdges EdgesOf(const std::vector<std::string>& texts, std::string_view lowered)
{
    PieceEdges edges{std::vector<bool>(lowered.size()), std::vector<bool>(lowered.size())};
    for (std::size_t k = 1; k < lowered.size(); ++k) {
        const std::string_view head = lowered.substr(0, k);
        const std::string_view tail = lowered.substr(k);
        for (const std::string& text : texts) {
            edges.endsWithHead[k] = edges.endsWithHead[k] || std::string_view(text).ends_with(head);
            edges.startsAgreeOnTail[k] =
                edges.startsAgreeOnTail[k] || std::string_view(text).starts_with(tail) || tail.starts_with(text);
        }
    }
    return edges;
}

// Works out, piece by piece, where a text can sit in the sayings of each template.
class CTextPlacement {
public:
    CTextPlacement(const CFullLists& lists, std::string_view text) : m_lists(lists), m_lowered(LoweredAscii(text)) {}

    bool InEntry(const EntryText& entry, Shape shape) const
    {
        return LoweredShaped(entry, shape).find(m_lowered) != std::string::npos;
    }

    bool InCannedSaying() const
    {
        for (const EntryText& entry : m_lists.Of<kCannedSayingSite.list>().entries) {
            if ((LoweredAscii(entry.View()) + ".").find(m_lowered) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Whether a saying of recipe can hold the text outside its drawn entries.
    bool OutsideEntries(const CRecipeSteps& steps)
    {
        std::vector<PieceEdges> pieces;
        for (const RecipeStep& step : steps) {
            if (step.kind == StepKind::AppendFragment) {
                const std::string lowered = LoweredAscii(step.fragment.View());
                if (lowered.find(m_lowered) != std::string::npos) {
                    return true;
                }
                pieces.push_back(EdgesOf({lowered}, m_lowered));
            } else if (step.kind == StepKind::AppendDrawn) {
                pieces.push_back(EntryEdges(step.site.list, step.shape));
            }
        }
        pieces.push_back(EdgesOf({"."}, m_lowered));  // the closing period
        // A match that crosses from one piece into the next ends the one with its head and
        // starts the next with its tail, or with all of the next and more.
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
            for (std::size_t k = 1; k < m_lowered.size(); ++k) {
                if (pieces[i].endsWithHead[k] && pieces[i + 1].startsAgreeOnTail[k]) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    static std::string LoweredShaped(const EntryText& entry, Shape shape)
    {
        return LoweredAscii(Shaped(entry.View(), shape));
    }

    const PieceEdges& EntryEdges(ListMember list, Shape shape)
    {
        const auto key = std::make_pair(FullListIndex(list), shape);
        const auto known = m_entryEdges.find(key);
        if (known != m_entryEdges.end()) {
            return known->second;
        }
        std::vector<std::string> texts;
        for (const EntryText& entry : m_lists.At(key.first).entries) {
            texts.push_back(LoweredShaped(entry, shape));
        }
        return m_entryEdges.emplace(key, EdgesOf(texts, m_lowered)).first->second;
    }

    const CFullLists& m_lists;
    const std::string m_lowered;
    std::map<std::pair<std::size_t, Shape>, PieceEdges> m_entryEdges;
};

}  // namespace

CFindPlan::CFindPlan(const CFullLists& lists, std::string_view text)
{
    CTextPlacement placement(lists, text);
    for (std::size_t i = 0; i < kDrawnListCount; ++i) {
        for (const EntryText& entry : lists.At(i).entries) {
            std::uint8_t flags = 0;
            for (const Shape shape : kShapes) {
                flags |= static_cast<std::uint8_t>(placement.InEntry(entry, shape) ? 1u << static_cast<unsigned>(shape)
                                                                                   : 0u);
            }
            m_entryFlags[i].push_back(flags);
        }
    }
    if (placement.InCannedSaying()) {
        return;  // then no template's entries alone can tell
    }
    for (std::size_t t = 0; t < kRecipes.size(); ++t) {
        m_entriesTell[t] = !placement.OutsideEntries(kRecipeSteps[t]);
    }
}

}  // namespace pondermill
