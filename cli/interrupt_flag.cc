#include "interrupt_flag.h"

#include <cstddef>
#include <iterator>

namespace pondermill {

namespace {

std::atomic<bool> g_interrupted{false};
std::atomic<int> g_caughtSignal{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "a signal handler may only touch a lock-free atomic");

void RaiseFlag(int signal)
{
    int none = 0;
    g_caughtSignal.compare_exchange_strong(none, signal);
    g_interrupted.store(true);
}

}  // namespace

CInterruptFlag::CInterruptFlag()
{
    g_interrupted.store(false);
    g_caughtSignal.store(0);
    struct sigaction action = {};
    action.sa_handler = RaiseFlag;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        sigaction(kSignals[i], nullptr, &m_previous[i]);
        if (m_previous[i].sa_handler != SIG_IGN) {
            sigaction(kSignals[i], &action, nullptr);
        }
    }
}

CInterruptFlag::~CInterruptFlag()
{
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        sigaction(kSignals[i], &m_previous[i], nullptr);
    }
}

const std::atomic<bool>& CInterruptFlag::Raised() const { return g_interrupted; }

void CInterruptFlag::EndByCaughtSignal() const
{
    const int signal = g_caughtSignal.load();
    if (signal == 0) {
        return;
    }
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signal, &defaultAction, nullptr);
    std::raise(signal);
}

}  // namespace pondermill
