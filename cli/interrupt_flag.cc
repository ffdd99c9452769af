#include "interrupt_flag.h"

namespace pondermill {

namespace {

std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");

void RaiseFlag(int) { g_interrupted.store(true); }

}  // namespace

CInterruptFlag::CInterruptFlag()
{
    g_interrupted.store(false);
    struct sigaction action = {};
    action.sa_handler = RaiseFlag;
    sigemptyset(&action.sa_mask);
    // Writes go on after the handler ran, so that a line is never cut short.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &m_previous);
}

CInterruptFlag::~CInterruptFlag() { sigaction(SIGINT, &m_previous, nullptr); }

const std::atomic<bool>& CInterruptFlag::Raised() const { return g_interrupted; }

}  // namespace pondermill
