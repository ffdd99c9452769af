#include "calendar_search.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "find_plan.h"
#include "find_scan.h"
#include "saying_inverter.h"
#include "text_automaton.h"

namespace pondermill {

namespace {

// What a saying given to Whence may stand for: the period may have been left out.
std::vector<std::string> SayingsMeant(std::string_view saying)
{
    std::vector<std::string> meant = {std::string(saying) + "."};
    if (saying.ends_with('.')) {
        meant.emplace_back(saying);
    }
    return meant;
}

bool MayBeCanned(const CFullLists& lists, const std::vector<std::string>& sayings)
{
    for (const EntryText& entry : lists.At(kCannedSayingSite.list).entries) {
        for (const std::string& saying : sayings) {
            if (std::string_view(saying).substr(0, saying.size() - 1) == entry.View()) {
                return true;
            }
        }
    }
    return false;
}

// Hands the seeds in range, of seeds in increasing order, to the listener.
ScanEnd HandInRange(const std::vector<std::uint32_t>& seeds, SeedRange range, IScanListener& listener,
                    const ScanSettings& settings)
{
    ScanProgress progress;
    progress.seedsTotal = std::uint64_t{range.last} - range.first + 1;
    for (auto seed = std::lower_bound(seeds.begin(), seeds.end(), range.first);
         seed != seeds.end() && *seed <= range.last; ++seed) {
        ++progress.hits;
        if (!listener.OnHit(*seed) || progress.hits >= settings.mostHits) {
            return ScanEnd::Stopped;
        }
    }
    progress.seedsDone = progress.seedsTotal;
    progress.reached = range.last;
    listener.OnProgress(progress);
    return ScanEnd::Finished;
}

}  // namespace

CCalendarSearch::CCalendarSearch() : m_limits(m_lists)
{
    if (m_limits.LongestSaying() > CTextAutomaton::kLongestText) {
        throw std::logic_error("a saying can be longer than a text automaton reads");
    }
}

ScanEnd CCalendarSearch::Find(std::string_view text, SeedRange range, IScanListener& listener,
                              const std::atomic<bool>& cancelled, const ScanSettings& settings) const
{
    const CFindPlan plan(m_lists, text);
    if (plan.NoTemplateCanHold()) {
        return HandInRange({}, range, listener, settings);
    }
    const SeedMatcher matcher = [this, &plan](std::uint32_t first, std::uint32_t count,
                                              std::vector<std::uint32_t>& hits) {
        FindInSeeds(m_lists, plan, first, count, hits);
    };
    return ScanSeeds(range, matcher, listener, cancelled, settings);
}

ScanEnd CCalendarSearch::Whence(std::string_view saying, SeedRange range, IScanListener& listener,
                                const std::atomic<bool>& cancelled, const ScanSettings& settings) const
{
    const std::vector<std::string> meant = SayingsMeant(saying);
    if (MayBeCanned(m_lists, meant)) {
        // Only a template whose bodies can run long, or that makes one of the sayings meant
        // itself, can show it.
        std::array<bool, kTemplateCount> mayShow = TemplatesThatMayRunLong(m_lists);
        for (const std::string& candidate : meant) {
            const std::array<bool, kTemplateCount> composing = TemplatesComposing(m_lists, candidate);
            for (std::size_t t = 0; t < mayShow.size(); ++t) {
                mayShow[t] = mayShow[t] || composing[t];
            }
        }
        const SeedMatcher matcher = [this, &meant, &mayShow](std::uint32_t first, std::uint32_t count,
                                                             std::vector<std::uint32_t>& hits) {
            SayingBuffer buffer;
            for (std::uint32_t seed = first; seed - first < count; ++seed) {
                if (!mayShow[static_cast<std::size_t>(RandomNumberOf(NextRandomState(seed)) % kTemplateCount)]) {
                    continue;
                }
                const std::string_view text = MakeFirstSaying(m_lists, seed, buffer).text;
                if (std::find(meant.begin(), meant.end(), text) != meant.end()) {
                    hits.push_back(seed);
                }
            }
        };
        return ScanSeeds(range, matcher, listener, cancelled, settings);
    }
    std::vector<std::uint32_t> seeds;
    for (const std::string& candidate : meant) {
        const std::vector<std::uint32_t> found = SeedsComposing(m_lists, candidate, cancelled, settings.ThreadCount());
        const std::size_t middle = seeds.size();
        seeds.insert(seeds.end(), found.begin(), found.end());
        std::inplace_merge(seeds.begin(), seeds.begin() + static_cast<std::ptrdiff_t>(middle), seeds.end());
    }
    if (cancelled.load()) {
        return ScanEnd::Cancelled;
    }
    return HandInRange(seeds, range, listener, settings);
}

}  // namespace pondermill
