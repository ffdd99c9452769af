#include "worker_threads.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <stdexcept>
#include <thread>

namespace pondermill {
namespace {

TEST(WorkerThreads, RunTheJobOnTheCallingThreadAndTheOthersAsked)
{
    for (const unsigned count : {0u, 1u, 4u}) {
        std::atomic<unsigned> runs = 0;
        std::atomic<unsigned> onCaller = 0;
        const std::thread::id caller = std::this_thread::get_id();
        RunOnThreads(count, [&] {
            ++runs;
            onCaller += std::this_thread::get_id() == caller ? 1 : 0;
        });
        EXPECT_EQ(runs, std::max(count, 1u)) << count;
        EXPECT_EQ(onCaller, 1u) << count;
    }
}

TEST(WorkerThreads, LeaveSignalsToTheThreadThatStartedThem)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> workersBlockingInterrupts = 0;
    std::atomic<int> callersBlockingInterrupts = 0;
    RunOnThreads(3, [&] {
        sigset_t blocked;
        pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
        if (sigismember(&blocked, SIGINT) == 1) {
            ++(std::this_thread::get_id() == caller ? callersBlockingInterrupts : workersBlockingInterrupts);
        }
    });
    EXPECT_EQ(workersBlockingInterrupts, 2);
    EXPECT_EQ(callersBlockingInterrupts, 0);
}

TEST(WorkerThreads, ThrowWhatAJobThrewOnAnyThreadOnceAllHaveEnded)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> workers = 0;
    std::atomic<bool> thrown = false;
    std::atomic<bool> slowerOneDone = false;
    const auto job = [&] {
        if (std::this_thread::get_id() == caller) {
            return;
        }
        if (workers.fetch_add(1) == 0) {
            thrown = true;
            throw std::runtime_error("no memory");
        }
        while (!thrown) {
        }
        slowerOneDone = true;
    };
    EXPECT_THROW(RunOnThreads(3, job), std::runtime_error);
    EXPECT_TRUE(slowerOneDone);
}

}  // namespace
}  // namespace pondermill
