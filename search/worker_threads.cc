#include "worker_threads.h"

#include <pthread.h>

#include <csignal>
#include <new>
#include <system_error>
#include <utility>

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

namespace detail {

void CFirstFailure::ThrowIfAny() const
{
    if (m_first) {
        std::rethrow_exception(m_first);
    }
}

void CFirstFailure::Keep(std::exception_ptr failure) noexcept
{
    const std::lock_guard lock(m_mutex);
    if (!m_first) {
        m_first = std::move(failure);
    }
}

}  // namespace detail

}  // namespace pondermill
