#pragma once

#include <string>

namespace pondermill {

// The Qt platform plugins to open the window with, or why no window can be opened.
struct WindowSystemChoice {
    std::string platforms{};  // for QT_QPA_PLATFORM, best first, ';' between
    std::string tried{};      // what opening them needs, for the message when they all fail
    std::string problem{};    // set when there is nothing to try
};

// What is known of the Wayland display named by $WAYLAND_DISPLAY, when it is set.
struct WaylandState {
    bool pluginInstalled = true;  // Qt's Wayland platform plugin (qt6-wayland)
    bool answers = true;          // a compositor listens on the display's socket
};

// Chooses from the environment: an explicit qpaPlatform ($QT_QPA_PLATFORM) as it is;
// otherwise native Wayland when waylandDisplay is set, its plugin is installed and it
// answers, then X11 when display is set. A Wayland display that does not answer is passed
// over quietly where there is an X display, so Qt does not report its failure to connect.
WindowSystemChoice ChooseWindowSystem(const char* qpaPlatform, const char* waylandDisplay, const char* display,
                                      WaylandState wayland);

// Whether a compositor listens on the socket of waylandDisplay: the name itself when it is
// a path, else the name in runtimeDir ($XDG_RUNTIME_DIR), as Wayland clients find it.
bool WaylandDisplayAnswers(const char* waylandDisplay, const char* runtimeDir);

// Whether the application runs on Qt's Wayland platform plugin (once it is made).
bool IsWaylandPlatform();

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
