#include "saying_inverter.h"

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <mutex>
#include <string>
#include <utility>

#include "random_source.h"
#include "worker_threads.h"

namespace pondermill {

namespace {

constexpr std::uint32_t MultiplicativeInverse(std::uint32_t odd)
{
    std::uint32_t inverse = odd;  // right in the lowest 3 bits; each step doubles that
    for (int i = 0; i < 4; ++i) {
        inverse *= 2u - odd * inverse;
    }
    return inverse;
}

constexpr std::uint32_t kMultiplierInverse = MultiplicativeInverse(kRandomMultiplier);
static_assert(kRandomMultiplier * kMultiplierInverse == 1u);

// Only bits 16 to 30 of a state reach its number, and a state's low bits never depend on
// higher ones: the top bit of the state after the template's number is free.
constexpr std::uint32_t kFreeStateBit = 0x80000000u;
constexpr int kRandomNumbers = 32768;

// The seed whose first step leads to state.
constexpr std::uint32_t SeedBefore(std::uint32_t state) { return (state - kRandomIncrement) * kMultiplierInverse; }

// The entry each draw of a saying took, by vocabulary position, in draw order.
using DrawnEntries = std::array<int, kMostDrawsOfOneSaying>;

// Finds every way a recipe can compose exactly body.
class CRecipeReader {
public:
    CRecipeReader(const CRecipeSteps& steps, const CFullLists& lists, std::string_view body)
        : m_steps(steps), m_lists(lists), m_body(body)
    {
        m_drawn.fill(-1);
    }

    std::vector<DrawnEntries> Readings()
    {
        Read(0, 0);
        return m_readings;
    }

private:
    void Read(std::size_t stepIndex, std::size_t position)
    {
        if (stepIndex == m_steps.size()) {
            if (position == m_body.size() && DrawableTogether()) {
                m_readings.push_back(m_drawn);
            }
            return;
        }
        const RecipeStep& step = m_steps[stepIndex];
        switch (step.kind) {
        case StepKind::Draw:
            // What a draw took shows where its text is appended.
            Read(stepIndex + 1, position);
            break;
        case StepKind::AppendFragment:
            if (m_body.substr(position).starts_with(step.fragment.View())) {
                Read(stepIndex + 1, position + step.fragment.length);
            }
            break;
        case StepKind::AppendDrawn:
            ReadDrawn(step, stepIndex, position);
            break;
        }
    }

    void ReadDrawn(const RecipeStep& step, std::size_t stepIndex, std::size_t position)
    {
        const std::vector<EntryText>& entries = m_lists.At(step.site.list).entries;
        int& drawn = m_drawn[static_cast<std::size_t>(step.site.ordinal)];
        // A bound text used for the second time is already known.
        const bool known = drawn >= 0;
        const int firstEntry = known ? drawn : 0;
        const int endEntry = known ? drawn + 1 : static_cast<int>(entries.size());
        for (int entry = firstEntry; entry < endEntry; ++entry) {
            m_shaped.clear();
            AppendShaped(m_shaped, entries[static_cast<std::size_t>(entry)].View(), step.shape);
            if (m_body.substr(position).starts_with(m_shaped)) {
                drawn = entry;
                Read(stepIndex + 1, position + m_shaped.size());
            }
        }
        drawn = known ? firstEntry : -1;
    }

    // A list gives each of its entries once: draws from one list took different entries.
    bool DrawableTogether() const
    {
        for (const RecipeStep& step : m_steps) {
            const DrawSite& site = step.site;
            for (int i = 0; step.kind == StepKind::Draw && i < site.earlierCount; ++i) {
                if (m_drawn[static_cast<std::size_t>(site.earlier[static_cast<std::size_t>(i)])] ==
                    m_drawn[static_cast<std::size_t>(site.ordinal)]) {
                    return false;
                }
            }
        }
        return true;
    }

    const CRecipeSteps& m_steps;
    const CFullLists& m_lists;
    const std::string_view m_body;
    DrawnEntries m_drawn;
    std::string m_shaped;
    std::vector<DrawnEntries> m_readings;
};

// What the random numbers after the template's must be: number k leaves remainders[k]
// when divided by divisors[k], the size of its list when it is drawn.
struct DrawPlan {
    int count = 0;
    std::array<std::uint32_t, kMostDrawsOfOneSaying> divisors = {};
    std::array<std::uint32_t, kMostDrawsOfOneSaying> remainders = {};

    bool FollowsFrom(std::uint32_t state) const
    {
        for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
            state = NextRandomState(state);
            if (static_cast<std::uint32_t>(RandomNumberOf(state)) % divisors[k] != remainders[k]) {
                return false;
            }
        }
        return true;
    }
};

DrawPlan PlanOf(const CRecipeSteps& steps, const CFullLists& lists, const DrawnEntries& drawn)
{
    DrawPlan plan;
    for (const RecipeStep& step : steps) {
        if (step.kind != StepKind::Draw) {
            continue;
        }
        const DrawSite& site = step.site;
        const auto k = static_cast<std::size_t>(site.ordinal);
        // Earlier draws from the list took entries out; those before this one moved it down.
        int position = drawn[k];
        for (int i = 0; i < site.earlierCount; ++i) {
            position -= drawn[static_cast<std::size_t>(site.earlier[static_cast<std::size_t>(i)])] < drawn[k] ? 1 : 0;
        }
        plan.divisors[k] = static_cast<std::uint32_t>(lists.At(site.list).entries.size()) - site.earlierCount;
        plan.remainders[k] = static_cast<std::uint32_t>(position);
        plan.count = site.ordinal + 1;
    }
    return plan;
}

// The ways one template can make the saying, and the first numbers after the template's
// that any of them allows, to drop most states at once.
struct TemplateCandidate {
    int templateNumber = 0;
    std::vector<DrawPlan> plans;
    std::bitset<kRandomNumbers> firstNumbers;
};

// The templates that can compose saying, and how; none for a text that is no composed saying.
std::vector<TemplateCandidate> Candidates(const CFullLists& lists, std::string_view saying)
{
    if (!saying.ends_with('.') || saying.size() > kBodyLengthLimit) {
        return {};
    }
    const std::string_view body = saying.substr(0, saying.size() - 1);
    std::vector<TemplateCandidate> candidates;
    for (int number = 0; number < kTemplateCount; ++number) {
        const CRecipeSteps& steps = kRecipeSteps[static_cast<std::size_t>(number)];
        TemplateCandidate candidate;
        candidate.templateNumber = number;
        for (const DrawnEntries& drawn : CRecipeReader(steps, lists, body).Readings()) {
            const DrawPlan& plan = candidate.plans.emplace_back(PlanOf(steps, lists, drawn));
            for (std::uint32_t n = plan.remainders[0]; n < kRandomNumbers; n += plan.divisors[0]) {
                candidate.firstNumbers.set(n);
            }
        }
        if (!candidate.plans.empty()) {
            candidates.push_back(std::move(candidate));
        }
    }
    return candidates;
}

// The states after the template's number are that number (bits 16 to 30), any low 16 bits
// and either top bit: 2^17 states per number that picks the template.
void TrySeedsPicking(const TemplateCandidate& candidate, std::uint32_t templateRandomNumber,
                     std::vector<std::uint32_t>& seeds)
{
    for (std::uint32_t lowBits = 0; lowBits < (1u << 16); ++lowBits) {
        const std::uint32_t state = (templateRandomNumber << 16) | lowBits;
        if (!candidate.firstNumbers.test(static_cast<std::size_t>(RandomNumberOf(NextRandomState(state))))) {
            continue;
        }
        for (const DrawPlan& plan : candidate.plans) {
            if (plan.FollowsFrom(state)) {
                seeds.push_back(SeedBefore(state));
                seeds.push_back(SeedBefore(state | kFreeStateBit));
                break;  // a seed draws one set of entries: no other plan can follow too
            }
        }
    }
}

}  // namespace

std::array<bool, kTemplateCount> TemplatesComposing(const CFullLists& lists, std::string_view saying)
{
    std::array<bool, kTemplateCount> composing = {};
    for (const TemplateCandidate& candidate : Candidates(lists, saying)) {
        composing[static_cast<std::size_t>(candidate.templateNumber)] = true;
    }
    return composing;
}

std::vector<std::uint32_t> SeedsComposing(const CFullLists& lists, std::string_view saying,
                                          const std::atomic<bool>& cancelled, unsigned threads)
{
    const std::vector<TemplateCandidate> candidates = Candidates(lists, saying);

    // One piece of work: a template and one random number that picks it.
    struct Work {
        const TemplateCandidate* candidate;
        std::uint32_t randomNumber;
    };
    std::vector<Work> work;
    for (const TemplateCandidate& candidate : candidates) {
        for (auto n = static_cast<std::uint32_t>(candidate.templateNumber); n < kRandomNumbers; n += kTemplateCount) {
            work.push_back({&candidate, n});
        }
    }

    // Each thread sorts what it found; the sorted parts are merged as they come.
    std::atomic<std::size_t> next = 0;
    std::mutex mutex;
    std::vector<std::uint32_t> seeds;
    const auto worker = [&] {
        std::vector<std::uint32_t> found;
        for (std::size_t i = next++; i < work.size() && !cancelled.load(); i = next++) {
            TrySeedsPicking(*work[i].candidate, work[i].randomNumber, found);
        }
        std::sort(found.begin(), found.end());
        const std::lock_guard lock(mutex);
        const std::size_t middle = seeds.size();
        seeds.insert(seeds.end(), found.begin(), found.end());
        std::inplace_merge(seeds.begin(), seeds.begin() + static_cast<std::ptrdiff_t>(middle), seeds.end());
    };
    RunOnThreads(threads, worker);
    return seeds;
}

}  // namespace pondermill
