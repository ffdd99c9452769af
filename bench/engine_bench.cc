// Throughput of the saying engine: steady-state sayings, a new maker's first saying,
// and one draw from a full list of verbs.
#include <benchmark/benchmark.h>

#include <chrono>

#include "saying_maker.h"
#include "vocabulary.h"

namespace pondermill {
namespace {

void BM_SteadyStateMakeSaying(benchmark::State& state)
{
    CSayingMaker maker(1);
    for (int i = 0; i < 1000; ++i) {
        maker.MakeSaying();  // past the first refill
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(maker.MakeSaying());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SteadyStateMakeSaying);

// What the dialog pays before its window appears: construct, seed, fill all lists, compose.
void BM_FirstSaying(benchmark::State& state)
{
    std::uint32_t seed = 0;
    for (auto _ : state) {
        CSayingMaker maker(++seed);
        benchmark::DoNotOptimize(maker.MakeSaying());
    }
}
BENCHMARK(BM_FirstSaying);

// Draws from a list kept within ten entries of full; refilling it is left out of the timing.
void BM_DrawFromFullVerbs(benchmark::State& state)
{
    constexpr int kDrawsPerBatch = 10;
    CWordList verbs(vocabulary::kVerbs);
    CRandomSource random(1);
    for (auto _ : state) {
        verbs.RemoveAll();
        verbs.AddStock();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kDrawsPerBatch; ++i) {
            benchmark::DoNotOptimize(verbs.Draw(random));
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count() / kDrawsPerBatch);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawFromFullVerbs)->UseManualTime();

}  // namespace
}  // namespace pondermill
