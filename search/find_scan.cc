#include "find_scan.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <span>
#include <utility>

#include "random_source.h"
#include "recipe_interpreter.h"

namespace pondermill {

namespace {

// Seeds sorted by template at a time: enough that each template gets a run of them.
constexpr std::uint32_t kBatchLength = 4096;
using Offsets = std::span<const std::uint16_t>;
static_assert(kBatchLength - 1 <= std::numeric_limits<std::uint16_t>::max(), "an offset fits 16 bits");

// Marks, among the seeds at offsets from first, whose sayings are all made by template T,
// those that hold the plan's text.
template <std::size_t T>
void MarkHolding(const CFullLists& lists, const CFindPlan& plan, std::uint32_t first, Offsets offsets,
                 std::uint8_t* holds)
{
    for (const std::uint16_t offset : offsets) {
        CFindPlanComposer composer(lists, plan, T, NextRandomState(first + offset));
        ComposeRecipe<T>(composer);
        FinishSaying(composer);
        holds[offset] = composer.Found() ? 1 : 0;
    }
}

using Marker = void (*)(const CFullLists&, const CFindPlan&, std::uint32_t, Offsets, std::uint8_t*);
constexpr auto kMarkers = []<std::size_t... T>(std::index_sequence<T...>)
{
    return std::array<Marker, kTemplateCount>{&MarkHolding<T>...};
}
(std::make_index_sequence<kTemplateCount>());

class CBatch {
public:
    // The seeds from first to first + count - 1, count at most kBatchLength.
    void Find(const CFullLists& lists, const CFindPlan& plan, std::uint32_t first, std::uint32_t count,
              std::vector<std::uint32_t>& hits)
    {
        // The seeds whose template can hold the text, without a branch that would be
        // mispredicted for every other seed.
        std::uint32_t kept = 0;
        for (std::uint32_t offset = 0; offset < count; ++offset) {
            const int templateNumber = RandomNumberOf(NextRandomState(first + offset)) % kTemplateCount;
            m_kept[kept] = static_cast<std::uint16_t>(offset);
            m_keptTemplates[kept] = static_cast<std::uint8_t>(templateNumber);
            kept += plan.TemplateCanHold(templateNumber) ? 1 : 0;
        }
        // Sorted by template, each template's in increasing order.
        std::array<std::uint16_t, kTemplateCount + 1> starts = {};
        for (std::uint32_t i = 0; i < kept; ++i) {
            ++starts[m_keptTemplates[i] + std::size_t{1}];
        }
        for (std::size_t t = 0; t < kTemplateCount; ++t) {
            starts[t + 1] = static_cast<std::uint16_t>(starts[t + 1] + starts[t]);
        }
        std::array<std::uint16_t, kTemplateCount> ends;
        std::copy(starts.begin(), starts.end() - 1, ends.begin());
        for (std::uint32_t i = 0; i < kept; ++i) {
            m_sorted[ends[m_keptTemplates[i]]++] = m_kept[i];
        }

        std::fill(m_holds.begin(), m_holds.begin() + count, 0);
        for (std::size_t t = 0; t < kTemplateCount; ++t) {
            if (starts[t] != starts[t + 1]) {
                kMarkers[t](lists, plan, first, Offsets(&m_sorted[starts[t]], starts[t + 1] - starts[t]),
                            m_holds.data());
            }
        }
        for (std::uint32_t offset = 0; offset < count; ++offset) {
            if (m_holds[offset] != 0) {
                hits.push_back(first + offset);
            }
        }
    }

private:
    std::array<std::uint16_t, kBatchLength> m_kept;
    std::array<std::uint8_t, kBatchLength> m_keptTemplates;
    std::array<std::uint16_t, kBatchLength> m_sorted;
    std::array<std::uint8_t, kBatchLength> m_holds;
};

}  // namespace

void FindInSeeds(const CFullLists& lists, const CFindPlan& plan, std::uint32_t first, std::uint32_t count,
                 std::vector<std::uint32_t>& hits)
{
    CBatch batch;
    for (std::uint32_t done = 0; done < count;) {
        const std::uint32_t length = std::min(count - done, kBatchLength);
        batch.Find(lists, plan, first + done, length, hits);
        done += length;
    }
}

}  // namespace pondermill
