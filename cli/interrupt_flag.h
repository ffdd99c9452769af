#pragma once

#include <atomic>
#include <csignal>
#include <iterator>

namespace pondermill {

// While it lives, SIGINT, SIGTERM and SIGHUP only raise a flag, so that long output can
// end cleanly: no half-written line, and the progress line erased. A signal that was
// ignored when it was made stays ignored (nohup, a background job). The handler does not
// restart a write that the signal cut short, so that a reader who stopped reading cannot
// keep the search from ending.
class CInterruptFlag {
public:
    CInterruptFlag();
    ~CInterruptFlag();
    CInterruptFlag(const CInterruptFlag&) = delete;
    CInterruptFlag& operator=(const CInterruptFlag&) = delete;

    const std::atomic<bool>& Raised() const;

    // Ends the process by the first signal caught, as its default action does, so that a
    // shell sees how it ended; returns only if none was caught.
    void EndByCaughtSignal() const;

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction m_previous[std::size(kSignals)] = {};
};

}  // namespace pondermill
