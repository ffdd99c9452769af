#include "worker_threads.h"

#include <pthread.h>

#include <csignal>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>

namespace pondermill {

CWorkerThreads::CWorkerThreads(unsigned count, const std::function<void()>& job)
{
    sigset_t everySignal;
    sigfillset(&everySignal);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &everySignal, &previous);  // a new thread starts with this mask
    try {
        m_threads.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            m_threads.emplace_back(job);
        }
    } catch (const std::system_error&) {
        // No more threads to be had: those started do the work.
    } catch (const std::bad_alloc&) {
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void RunOnThreads(unsigned count, const std::function<void()>& job)
{
    std::mutex mutex;
    std::exception_ptr failure;
    const std::function<void()> guarded = [&] {
        try {
            job();
        } catch (...) {
            const std::lock_guard lock(mutex);
            if (!failure) {
                failure = std::current_exception();
            }
        }
    };
    {
        const CWorkerThreads helpers(count > 1 ? count - 1 : 0, guarded);
        guarded();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace pondermill
