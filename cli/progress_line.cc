#include "progress_line.h"

#include <unistd.h>

#include <cstdio>

#include "local_time.h"

namespace pondermill {

namespace {

// A search this short shows no progress at all.
constexpr std::chrono::milliseconds kQuietStart{1000};
constexpr std::chrono::milliseconds kShortestInterval{200};
// Carriage return, then clear to the end of the line.
constexpr const char* kClearLine = "\r\033[K";

}  // namespace

CProgressLine::CProgressLine(int fileDescriptor)
    : m_fileDescriptor(fileDescriptor),
      m_onTerminal(isatty(fileDescriptor) == 1),
      m_start(std::chrono::steady_clock::now())
{
}

void CProgressLine::Show(const ScanProgress& progress)
{
    const auto now = std::chrono::steady_clock::now();
    if (!m_onTerminal || now - m_start < kQuietStart || (m_shown && now - m_lastShown < kShortestInterval)) {
        return;
    }
    m_lastShown = now;
    m_shown = true;
    char share[16];
    std::snprintf(share, sizeof share, "%.1f%%",
                  100.0 * static_cast<double>(progress.seedsDone) / static_cast<double>(progress.seedsTotal));
    Write(std::string(kClearLine) + "pondermill-say: " + share + " searched, up to " +
          FormatLocalTime(progress.reached) + ", " + std::to_string(progress.hits) + " found");
}

void CProgressLine::Erase()
{
    if (m_shown) {
        Write(kClearLine);
        m_shown = false;
    }
}

void CProgressLine::Write(const std::string& text) const
{
    // Progress is a courtesy: a failed write is not worth reporting.
    [[maybe_unused]] const ssize_t ignored = write(m_fileDescriptor, text.data(), text.size());
}

}  // namespace pondermill
