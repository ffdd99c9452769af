// Throughput of the saying engine: steady-state sayings, also against the floor of merely
// copying them, a new maker's first saying, and one draw from a full list of verbs.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

// This thread's processor time: what other programs on a busy machine take stays out of it.
struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ThreadClock>;
    static time_point now()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return time_point(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
    }
};

// Sayings composed into one reused string, timed in batches (an iteration is one) that
// alternate with batches copying sayings of the same run, made beforehand, into another
// reused string: the floor of any engine. Per saying, engine_ns and floor_ns; x_floor is how
// many times the floor the engine takes, measured interleaved so a busy machine slows both alike.
void BM_SteadyStateAppendSaying(benchmark::State& state)
{
    constexpr std::size_t kSayingsPerBatch = 1000;
    CSayingMaker maker(1);
    for (int i = 0; i < 1000; ++i) {
        maker.MakeSaying();  // past the first refill
    }
    CSayingMaker madeBefore = maker;
    std::vector<std::string> sayings(kSayingsPerBatch * 16);
    for (std::string& saying : sayings) {
        madeBefore.AppendSaying(saying);
    }

    std::string text;
    std::string copy;
    std::size_t next = 0;
    ThreadClock::duration engineTime{};
    ThreadClock::duration floorTime{};
    for (auto _ : state) {
        const auto engineStart = ThreadClock::now();
        for (std::size_t i = 0; i < kSayingsPerBatch; ++i) {
            text.clear();
            maker.AppendSaying(text);
            benchmark::DoNotOptimize(text.data());
        }
        const auto floorStart = ThreadClock::now();
        for (std::size_t i = 0; i < kSayingsPerBatch; ++i) {
            copy.clear();
            copy += sayings[next];
            next = next + 1 == sayings.size() ? 0 : next + 1;
            benchmark::DoNotOptimize(copy.data());
        }
        const auto floorEnd = ThreadClock::now();
        engineTime += floorStart - engineStart;
        floorTime += floorEnd - floorStart;
        state.SetIterationTime(std::chrono::duration<double>(floorStart - engineStart).count());
    }
    const auto made = static_cast<double>(state.iterations() * kSayingsPerBatch);
    state.SetItemsProcessed(static_cast<std::int64_t>(made));
    state.counters["engine_ns"] = std::chrono::duration<double, std::nano>(engineTime).count() / made;
    state.counters["floor_ns"] = std::chrono::duration<double, std::nano>(floorTime).count() / made;
    state.counters["x_floor"] = std::chrono::duration<double>(engineTime) / std::chrono::duration<double>(floorTime);
}
BENCHMARK(BM_SteadyStateAppendSaying)->UseManualTime();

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
