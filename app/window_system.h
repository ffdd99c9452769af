#pragma once

#include <string>

namespace pondermill {

// The Qt platform plugins to open the window with, or why no window can be opened.
struct WindowSystemChoice {
    std::string platforms{};  // for QT_QPA_PLATFORM, best first, ';' between
    std::string tried{};      // what opening them needs, for the message when they all fail
    std::string problem{};    // set when there is nothing to try
};

// Chooses from the environment: an explicit qpaPlatform ($QT_QPA_PLATFORM) as it is;
// otherwise native Wayland when waylandDisplay is set and the Wayland plugin is installed,
// then X11 when display is set.
WindowSystemChoice ChooseWindowSystem(const char* qpaPlatform, const char* waylandDisplay, const char* display,
                                      bool waylandPluginInstalled);

// Turns Qt's fatal failure to open a platform plugin, for as long as this object lives, into
// one line on stderr, "pondermill: cannot open a window: " and what was tried, and exit status
// 1, instead of Qt's abort and core file. Qt's other messages meanwhile are held back and
// passed on when this object goes, so a failure prints that line alone.
class CPlatformFailureReport {
public:
    explicit CPlatformFailureReport(std::string tried);
    ~CPlatformFailureReport();
    CPlatformFailureReport(const CPlatformFailureReport&) = delete;
    CPlatformFailureReport& operator=(const CPlatformFailureReport&) = delete;
};

}  // namespace pondermill
