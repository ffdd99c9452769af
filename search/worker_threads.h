#pragma once

#include <pthread.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

namespace pondermill {

// Threads that each run one job, joined when this ends. The system may refuse a thread (a
// limit on memory or processes): as many start as it gives, perhaps none, so a caller must
// get its work done with any number of them.
//
// They run with every signal blocked, so that a signal reaches the thread that started
// them, where a handler can cut short the call that thread waits in. Their stacks are
// sized to the jobs they run rather than to the limit on the main stack (often 8 MiB),
// so that where memory is short the threads take little of it; and each stack is given
// back when its thread ends, not kept by the C library for a thread to come, so that
// what a scan goes on with after fewer threads is really free.
class CWorkerThreads {
public:
    // What a job may need: a scan's matcher takes a few KiB; the rest is headroom, and
    // room for a sanitizer's larger frames.
    static constexpr std::size_t kStackBytes = std::size_t{256} << 10;

    CWorkerThreads(unsigned count, std::function<void()> job);
    ~CWorkerThreads();
    CWorkerThreads(const CWorkerThreads&) = delete;
    CWorkerThreads& operator=(const CWorkerThreads&) = delete;

    std::size_t Started() const { return m_threads.size(); }

private:
    struct Thread {
        pthread_t id;
        void* stack;
    };

    void Start(unsigned count);
    static void* RunJob(void* job);

    std::function<void()> m_job;  // called by every thread at once, so never changed
    std::vector<Thread> m_threads;
};

namespace detail {

// Keeps the first exception that a job throws on any of several threads.
class CFirstFailure {
public:
    template <class Job>
    void Run(const Job& job) noexcept
    {
        try {
            job();
        } catch (...) {
            Keep(std::current_exception());
        }
    }

    void ThrowIfAny() const;

private:
    void Keep(std::exception_ptr failure) noexcept;

    std::mutex m_mutex;
    std::exception_ptr m_first;
};

}  // namespace detail

// Runs job on up to count threads at once, the calling thread always among them, and
// returns when each has finished. The first exception that job throws on any of them is
// thrown here, once all have ended. A template, so that the calling thread runs job as
// written: called only through std::function, the inverter's hot loop ran a fifth slower.
template <class Job>
void RunOnThreads(unsigned count, const Job& job)
{
    detail::CFirstFailure failure;
    {
        const CWorkerThreads helpers(count > 1 ? count - 1 : 0, [&failure, &job] { failure.Run(job); });
        failure.Run(job);
    }
    failure.ThrowIfAny();
}

}  // namespace pondermill
