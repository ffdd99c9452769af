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

// Whether a template's bodies can reach the length limit, and so give way to a ready-made
// saying, judged by the longest text each piece can append.
std::array<bool, kTemplateCount> TemplatesThatMayRunLong(const CFullLists& lists)
{
    std::array<bool, kTemplateCount> mayRunLong = {};
    std::string shaped;
    for (std::size_t t = 0; t < kRecipes.size(); ++t) {
        const Recipe& recipe = kRecipes[t];
        std::size_t longest = 0;
        for (const Piece& piece : recipe.body) {
            if (piece.source == Source::Fragment) {
                longest += piece.Fragment().size();
            } else if (piece.source != Source::Nothing) {
                std::size_t longestText = 0;
                for (const EntryText& entry : lists.At(FullListIndex(DrawnBy(recipe, piece).list)).entries) {
                    shaped.clear();
                    AppendShaped(shaped, {entry.text, entry.length}, AppendedShape(recipe, piece));
                    longestText = std::max(longestText, shaped.size());
                }
                longest += longestText;
            }
        }
        mayRunLong[t] = longest >= kBodyLengthLimit;
    }
    return mayRunLong;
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

CCalendarSearch::CCalendarSearch() : m_limits(m_lists)
{
    if (m_limits.LongestSaying() > CTextFinder::kLongestHaystack) {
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
