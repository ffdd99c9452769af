#pragma once

#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace pondermill {

// Threads that each run one job, joined when this ends. The system may refuse a thread (a
// limit on memory or processes): as many start as it gives, perhaps none, so a caller must
// get its work done with any number of them.
//
// They run with every signal blocked, so that a signal reaches the thread that started
// them, where a handler can cut short the call that thread waits in.
class CWorkerThreads {
public:
    CWorkerThreads(unsigned count, const std::function<void()>& job);
    CWorkerThreads(const CWorkerThreads&) = delete;
    CWorkerThreads& operator=(const CWorkerThreads&) = delete;

    std::size_t Started() const { return m_threads.size(); }

private:
    std::vector<std::jthread> m_threads;
};

// Runs job on up to count threads at once, the calling thread always among them, and
// returns when each has finished. The first exception that job throws on any of them is
// thrown here, once all have ended.
void RunOnThreads(unsigned count, const std::function<void()>& job);

}  // namespace pondermill
