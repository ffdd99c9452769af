#include "worker_threads.h"

#include <sys/mman.h>
#include <unistd.h>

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

namespace {

// A guard page below the stack turns an overflow into a crash rather than damage.
const std::size_t kGuardBytes = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));

void* MapStack()
{
    void* mapped = mmap(nullptr, kGuardBytes + CWorkerThreads::kStackBytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    mprotect(mapped, kGuardBytes, PROT_NONE);
    return mapped;
}

void UnmapStack(void* mapped) { munmap(mapped, kGuardBytes + CWorkerThreads::kStackBytes); }

}  // namespace

CWorkerThreads::~CWorkerThreads()
{
    for (const Thread& thread : m_threads) {
        pthread_join(thread.id, nullptr);
        UnmapStack(thread.stack);
    }
}

void CWorkerThreads::Start(unsigned count)
{
    m_threads.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        void* const stack = MapStack();
        if (stack == nullptr) {
            return;
        }
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstack(&attributes, static_cast<char*>(stack) + kGuardBytes, kStackBytes);
        pthread_t id;
        const bool started = pthread_create(&id, &attributes, RunJob, &m_job) == 0;
        pthread_attr_destroy(&attributes);
        if (!started) {
            UnmapStack(stack);
            return;
        }
        m_threads.push_back({id, stack});
    }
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
