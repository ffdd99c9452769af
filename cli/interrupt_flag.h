#pragma once

#include <atomic>
#include <csignal>

namespace pondermill {

// While it lives, Ctrl+C (SIGINT) only raises a flag, so that a long search can end
// cleanly: no half-written line, and the progress line erased.
class CInterruptFlag {
public:
    CInterruptFlag();
    ~CInterruptFlag();
    CInterruptFlag(const CInterruptFlag&) = delete;
    CInterruptFlag& operator=(const CInterruptFlag&) = delete;

    const std::atomic<bool>& Raised() const;

private:
    struct sigaction m_previous = {};
};

}  // namespace pondermill
