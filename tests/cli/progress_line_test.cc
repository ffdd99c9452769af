#include "progress_line.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "scoped_environment_variable.h"

namespace pondermill {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kEraseLine = "\r\033[K";

// A pseudo-terminal: the side a program writes to, and the side that reads what it shows.
class CPseudoTerminal {
public:
    CPseudoTerminal()
        : m_controller(posix_openpt(O_RDWR | O_NOCTTY))
    {
        if (m_controller < 0 || grantpt(m_controller) != 0 || unlockpt(m_controller) != 0) {
            throw std::runtime_error("no pseudo-terminal");
        }
        m_terminal = open(ptsname(m_controller), O_RDWR | O_NOCTTY);
        if (m_terminal < 0) {
            throw std::runtime_error("no pseudo-terminal");
        }
    }
    ~CPseudoTerminal()
    {
        close(m_terminal);
        close(m_controller);
    }
    CPseudoTerminal(const CPseudoTerminal&) = delete;
    CPseudoTerminal& operator=(const CPseudoTerminal&) = delete;

    int Terminal() const { return m_terminal; }

    // What the terminal showed, up to and with a mark written to it last, so that
    // everything written before has arrived.
    std::string ShownUpToMark()
    {
        constexpr std::string_view kMark = "<mark>";
        EXPECT_EQ(write(m_terminal, kMark.data(), kMark.size()), static_cast<ssize_t>(kMark.size()));
        std::string shown;
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!shown.ends_with(kMark) && std::chrono::steady_clock::now() < deadline) {
            pollfd readable{m_controller, POLLIN, 0};
            char chunk[4096];
            if (poll(&readable, 1, 1000) == 1) {
                const ssize_t got = read(m_controller, chunk, sizeof chunk);
                if (got <= 0) {
                    break;
                }
                shown.append(chunk, static_cast<std::size_t>(got));
            }
        }
        EXPECT_TRUE(shown.ends_with(kMark)) << shown;
        shown.resize(shown.size() - std::min(shown.size(), kMark.size()));
        return shown;
    }

private:
    int m_controller;
    int m_terminal = -1;
};

// While it lives, SIGUSR1 only interrupts what it arrives in, as the search's own
// signals do (no restart of a write it cuts short).
class CInterruptingSignal {
public:
    CInterruptingSignal()
    {
        struct sigaction interrupt = {};
        interrupt.sa_handler = [](int) {};
        sigemptyset(&interrupt.sa_mask);
        sigaction(SIGUSR1, &interrupt, &m_previous);
    }
    ~CInterruptingSignal() { sigaction(SIGUSR1, &m_previous, nullptr); }
    CInterruptingSignal(const CInterruptingSignal&) = delete;
    CInterruptingSignal& operator=(const CInterruptingSignal&) = delete;

private:
    struct sigaction m_previous = {};
};

TEST(ProgressLine, AnEraseASignalCutShortIsWrittenAtTheNextErase)
{
    const CScopedEnvironmentVariable terminalType("TERM", "xterm");
    const CInterruptingSignal signal;
    CPseudoTerminal terminal;
    CProgressLine line(terminal.Terminal(), 0ms);
    line.Show(ScanProgress{1, 2, 0, 3});
    const std::string progress = terminal.ShownUpToMark();
    ASSERT_TRUE(progress.starts_with(kEraseLine)) << progress;

    // With the terminal's output suspended (as by Ctrl-S), the erase waits in its write
    // until a signal cuts it short: sent again until the erase has given up.
    ASSERT_EQ(tcflow(terminal.Terminal(), TCOOFF), 0);
    std::promise<void> erased;
    std::thread eraser([&] {
        line.Erase();
        erased.set_value();
    });
    const std::future<void> eraseEnded = erased.get_future();
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    do {
        pthread_kill(eraser.native_handle(), SIGUSR1);
    } while (eraseEnded.wait_for(10ms) != std::future_status::ready && std::chrono::steady_clock::now() < deadline);
    const bool gaveUp = eraseEnded.wait_for(0s) == std::future_status::ready;
    ASSERT_EQ(tcflow(terminal.Terminal(), TCOON), 0);
    eraser.join();
    ASSERT_TRUE(gaveUp) << "the erase never ended";
    EXPECT_EQ(terminal.ShownUpToMark(), "");

    line.Erase();
    EXPECT_EQ(terminal.ShownUpToMark(), kEraseLine);
    line.Erase();
    EXPECT_EQ(terminal.ShownUpToMark(), "") << "the line was erased twice";
}

}  // namespace
}  // namespace pondermill
