#include "progress_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "local_time.h"

namespace pondermill {

namespace {

constexpr std::chrono::milliseconds kShortestInterval{200};
// Carriage return, then clear to the end of the line.
constexpr std::string_view kClearLine = "\r\033[K";
// Where the terminal does not tell its width.
constexpr std::size_t kUsualWidth = 80;

// Whether the terminal on fileDescriptor can take the escape that clears a line.
bool CanEraseLines(int fileDescriptor)
{
    const char* const terminal = std::getenv("TERM");
    return isatty(fileDescriptor) == 1 && terminal != nullptr && *terminal != '\0' &&
           std::string_view(terminal) != "dumb";
}

}  // namespace

CProgressLine::CProgressLine(int fileDescriptor, std::chrono::milliseconds quietStart)
    : m_fileDescriptor(fileDescriptor),
      m_onTerminal(CanEraseLines(fileDescriptor)),
      m_quietStart(quietStart),
      m_start(std::chrono::steady_clock::now())
{
}

void CProgressLine::Show(const ScanProgress& progress)
{
    const auto now = std::chrono::steady_clock::now();
    if (!m_onTerminal || now - m_start < m_quietStart || (m_shown && now - m_lastShown < kShortestInterval)) {
        return;
    }
    m_lastShown = now;
    m_shown = true;
    char share[16];
    std::snprintf(share, sizeof share, "%.1f%%",
                  100.0 * static_cast<double>(progress.seedsDone) / static_cast<double>(progress.seedsTotal));
    std::string line = "pondermill-say: " + std::string(share) + " searched, up to " +
                       FormatLocalTime(progress.reached) + ", " + std::to_string(progress.hits) + " found";
    // A line as wide as the terminal would wrap, and one row could not be erased. The
    // line is ASCII: one column per byte.
    line.resize(std::min(line.size(), Width() - 1));
    Write(std::string(kClearLine) + line);
}

void CProgressLine::Erase()
{
    if (m_shown && Write(kClearLine)) {
        m_shown = false;
    }
}

bool CProgressLine::Write(std::string_view text) const
{
    // Progress is a courtesy: a failed write is not worth reporting. A signal that stops
    // the search often comes just as a line shows, so during the erase before the next hit.
    const ssize_t written = write(m_fileDescriptor, text.data(), text.size());
    const bool cutShort = written < 0 ? errno == EINTR : static_cast<std::size_t>(written) < text.size();
    return !cutShort;
}

// Read at each update, as the terminal may have been resized.
std::size_t CProgressLine::Width() const
{
    winsize size = {};
    if (ioctl(m_fileDescriptor, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) {
        return kUsualWidth;
    }
    return size.ws_col;
}

}  // namespace pondermill
