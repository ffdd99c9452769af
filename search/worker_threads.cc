#include "worker_threads.h"

#include <csignal>
#include <new>
#include <utility>

namespace pondermill {

CWorkerThreads::CWorkerThreads(unsigned count, std::function<void()> job) : m_job(std::move(job))
{
    sigset_t everySignal;
    sigfillset(&everySignal);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &everySignal, &previous);  // a new thread starts with this mask
    try {
        Start(count);
    } catch (const std::bad_alloc&) {
        // No room to note more threads: those started do the work.
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

CWorkerThreads::~CWorkerThreads()
{
    for (const pthread_t thread : m_threads) {
        pthread_join(thread, nullptr);
    }
}

void CWorkerThreads::Start(unsigned count)
{
    m_threads.reserve(count);
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        return;
    }
    pthread_attr_setstacksize(&attributes, kStackBytes);
    for (unsigned i = 0; i < count; ++i) {
        pthread_t thread;
        if (pthread_create(&thread, &attributes, RunJob, &m_job) != 0) {
            break;
        }
        m_threads.push_back(thread);
    }
    pthread_attr_destroy(&attributes);
}

void* CWorkerThreads::RunJob(void* job)
{
    (*static_cast<std::function<void()>*>(job))();
    return nullptr;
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
