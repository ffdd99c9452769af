#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "seed_scan.h"

namespace pondermill {

// One line on a terminal that tells how far a long search has come, rewritten in place.
// It shows only on a terminal that can erase a line (TERM names one other than "dumb"),
// only once a search has run for a while, cut to the terminal's width as it is at each
// update, and it is erased before anything else is printed and at the end.
class CProgressLine {
public:
    // A search shorter than quietStart shows no progress at all.
    explicit CProgressLine(int fileDescriptor, std::chrono::milliseconds quietStart = std::chrono::seconds(1));
    ~CProgressLine() { Erase(); }
    CProgressLine(const CProgressLine&) = delete;
    CProgressLine& operator=(const CProgressLine&) = delete;

    void Show(const ScanProgress& progress);
    // A line whose erase a signal cut short counts as shown, so that the next erase (the
    // last one at the end) clears it.
    void Erase();

private:
    // False only where a signal cut the write short, so that it is worth writing again.
    bool Write(std::string_view text) const;
    std::size_t Width() const;

    int m_fileDescriptor;
    bool m_onTerminal;
    bool m_shown = false;
    std::chrono::milliseconds m_quietStart;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_lastShown;
};

}  // namespace pondermill
