// Throughput of the calendar searches: a first saying made from the full vocabulary, the
// scan of --find on one core, and whole searches on every core.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "calendar_search.h"
#include "find_scan.h"

namespace pondermill {
namespace {

// Texts of each kind that --find meets: two that no template can hold, though the second
// could sit across pieces if only its characters were looked at; one that a single
// template can hold; one that 32 can; one with millions of hits on the whole clock; one
// that every template can hold.
constexpr std::string_view kNeverFoundWord = "xylophone";
constexpr std::string_view kNeverFoundAcrossPieces = "t.zq";
constexpr std::string_view kInOneTemplate = "rarely are we the cat";
constexpr std::string_view kIn32Templates = "g t";
constexpr std::string_view kMillionsOfHits = "justice";
constexpr std::string_view kInEveryTemplate = "e";

const CCalendarSearch& Search()
{
    static const CCalendarSearch search;
    return search;
}

class CCountingListener : public IScanListener {
public:
    bool OnHit(std::uint32_t) override
    {
        ++hits;
        return true;
    }
    void OnProgress(const ScanProgress&) override {}

    std::uint64_t hits = 0;
};

const std::atomic<bool> g_notCancelled{false};

void BM_FirstSayingFromFullLists(benchmark::State& state)
{
    const CFullLists lists;
    SayingBuffer buffer;
    std::uint32_t seed = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MakeFirstSaying(lists, ++seed, buffer).text.size());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FirstSayingFromFullLists);

// What --find costs per seed on one core for a text every template can hold: the draws and
// one look-up per piece.
void BM_FindScanOneCore(benchmark::State& state)
{
    const CFullLists lists;
    const CFindPlan plan(lists, kInEveryTemplate);
    constexpr std::uint32_t kSeeds = 1 << 16;
    std::vector<std::uint32_t> hits;
    std::uint32_t first = 0;
    for (auto _ : state) {
        hits.clear();
        FindInSeeds(lists, plan, first, kSeeds, hits);
        first += kSeeds;
        benchmark::DoNotOptimize(hits.data());
    }
    state.SetItemsProcessed(state.iterations() * kSeeds);
}
BENCHMARK(BM_FindScanOneCore);

// --find over one calendar year (2026, UTC) on every core.
void BM_FindOneYear(benchmark::State& state, std::string_view text)
{
    const SeedRange year{1767225600, 1798761599};
    for (auto _ : state) {
        CCountingListener listener;
        Search().Find(text, year, listener, g_notCancelled);
        benchmark::DoNotOptimize(listener.hits);
    }
    state.SetItemsProcessed(state.iterations() * (std::int64_t{year.last} - year.first + 1));
}
BENCHMARK_CAPTURE(BM_FindOneYear, word, kNeverFoundWord)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FindOneYear, acrossPieces, kNeverFoundAcrossPieces)->Unit(benchmark::kMillisecond)->UseRealTime();

// --find over the whole clock on every core, every hit counted.
void BM_FindWholeClock(benchmark::State& state, std::string_view text)
{
    for (auto _ : state) {
        CCountingListener listener;
        Search().Find(text, {}, listener, g_notCancelled);
        state.counters["hits"] = static_cast<double>(listener.hits);
    }
}
BENCHMARK_CAPTURE(BM_FindWholeClock, word, kNeverFoundWord)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FindWholeClock, acrossPieces, kNeverFoundAcrossPieces)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_FindWholeClock, oneTemplate, kInOneTemplate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FindWholeClock, templates32, kIn32Templates)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FindWholeClock, millionsOfHits, kMillionsOfHits)->Unit(benchmark::kMillisecond)->UseRealTime();

// --whence of a saying that a template made, over the whole clock, on every core.
void BM_WhenceComposedSaying(benchmark::State& state)
{
    for (auto _ : state) {
        CCountingListener listener;
        Search().Whence("It is courageous when an urchin is thought of.", {}, listener, g_notCancelled);
        benchmark::DoNotOptimize(listener.hits);
    }
}
BENCHMARK(BM_WhenceComposedSaying)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pondermill
