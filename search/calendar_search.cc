#include "calendar_search.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "find_plan.h"
#include "saying_inverter.h"
#include "text_finder.h"

namespace pondermill {

namespace {

static_assert(SayingBuffer::kSize >= CTextFinder::kReadableBytes, "a finder reads past a saying's end");

// What a saying given to Whence may stand for: the period may have been left out.
std::vector<std::string> SayingsMeant(std::string_view saying)
{
    std::vector<std::string> meant = {std::string(saying) + "."};
    if (saying.ends_with('.')) {
        meant.emplace_back(saying);
    }
    return meant;
}

bool MayBeReadyMade(const CFullLists& lists, const std::vector<std::string>& sayings)
{
    for (const EntryText& entry : lists.Of<kReadyMadeSite.list>().entries) {
        for (const std::string& saying : sayings) {
            if (std::string_view(saying).substr(0, saying.size() - 1) == std::string_view(entry.text, entry.length)) {
                return true;
            }
        }
    }
    return false;
}

// Hands the seeds in range to the listener in time order: first the listed seeds, which
// lie below kTwinDistance in increasing order, then their twins.
ScanEnd HandInTimeOrder(const std::vector<std::uint32_t>& lowSeeds, SeedRange range, IScanListener& listener,
                        const ScanSettings& settings)
{
    ScanProgress progress;
    progress.seedsTotal = std::uint64_t{range.last} - range.first + 1;
    for (const std::uint64_t twinOffset : {std::uint64_t{0}, kTwinDistance}) {
        for (const std::uint32_t low : lowSeeds) {
            const std::uint64_t seed = low + twinOffset;
            if (seed < range.first || seed > range.last) {
                continue;
            }
            ++progress.hits;
            if (!listener.OnHit(static_cast<std::uint32_t>(seed)) || progress.hits >= settings.mostHits) {
                return ScanEnd::Stopped;
            }
        }
    }
    progress.seedsDone = progress.seedsTotal;
    progress.reached = range.last;
    listener.OnProgress(progress);
    return ScanEnd::Finished;
}

}  // namespace

CCalendarSearch::CCalendarSearch()
{
    m_longestSaying = kBodyLengthLimit;  // a composed body is shorter than that, and has its period
    for (const EntryText& entry : m_lists.Of<kReadyMadeSite.list>().entries) {
        m_longestSaying = std::max<std::size_t>(m_longestSaying, entry.length + 1u);
    }
    if (m_longestSaying > CTextFinder::kLongestHaystack) {
        throw std::logic_error("a saying can be longer than a text finder searches");
    }
}

ScanEnd CCalendarSearch::Find(std::string_view text, SeedRange range, IScanListener& listener,
                              const std::atomic<bool>& cancelled, const ScanSettings& settings) const
{
    const CTextFinder finder(text);
    const CFindPlan plan(m_lists, text);
    const SeedMatcher matcher = [this, &finder, &plan](std::uint32_t first, std::uint32_t count,
                                                       std::vector<std::uint32_t>& hits) {
        SayingBuffer buffer;
        for (std::uint32_t seed = first; seed - first < count; ++seed) {
            const std::uint32_t afterTemplate = NextRandomState(seed);
            const int templateNumber = RandomNumberOf(afterTemplate) % kTemplateCount;
            if (plan.EntriesTell(templateNumber)) {
                CEntryFlagComposer entries(m_lists, plan, afterTemplate);
                ComposeTemplate(templateNumber, entries);
                if (!entries.Found()) {
                    continue;
                }
            }
            if (finder.FoundIn(MakeFirstSaying(m_lists, seed, buffer).text)) {
                hits.push_back(seed);
            }
        }
    };
    return ScanSeeds(range, matcher, listener, cancelled, settings);
}

ScanEnd CCalendarSearch::Whence(std::string_view saying, SeedRange range, IScanListener& listener,
                                const std::atomic<bool>& cancelled, const ScanSettings& settings) const
{
    const std::vector<std::string> meant = SayingsMeant(saying);
    if (MayBeReadyMade(m_lists, meant)) {
        const SeedMatcher matcher = [this, &meant](std::uint32_t first, std::uint32_t count,
                                                   std::vector<std::uint32_t>& hits) {
            SayingBuffer buffer;
            for (std::uint32_t seed = first; seed - first < count; ++seed) {
                const std::string_view text = MakeFirstSaying(m_lists, seed, buffer).text;
                if (std::find(meant.begin(), meant.end(), text) != meant.end()) {
                    hits.push_back(seed);
                }
            }
        };
        return ScanSeeds(range, matcher, listener, cancelled, settings);
    }
    std::vector<std::uint32_t> lowSeeds;
    for (const std::string& candidate : meant) {
        const std::vector<std::uint32_t> found = SeedsComposing(m_lists, candidate, cancelled, settings.ThreadCount());
        const std::size_t middle = lowSeeds.size();
        lowSeeds.insert(lowSeeds.end(), found.begin(), found.end());
        std::inplace_merge(lowSeeds.begin(), lowSeeds.begin() + static_cast<std::ptrdiff_t>(middle), lowSeeds.end());
    }
    if (cancelled.load()) {
        return ScanEnd::Cancelled;
    }
    return HandInTimeOrder(lowSeeds, range, listener, settings);
}

}  // namespace pondermill
