#pragma once

namespace pondermill {

// Qt's Wayland plugin ends the program with a failure status when the compositor goes away,
// right after saying so in one line. The window is gone either way, so for as long as this
// object lives the program then ends with status 0 instead, after that line, as it does when
// the X server goes (see x11::CLostConnectionEndsAsClosing).
class CLostWaylandConnectionEndsAsClosing {
public:
    CLostWaylandConnectionEndsAsClosing();
    ~CLostWaylandConnectionEndsAsClosing();
    CLostWaylandConnectionEndsAsClosing(const CLostWaylandConnectionEndsAsClosing&) = delete;
    CLostWaylandConnectionEndsAsClosing& operator=(const CLostWaylandConnectionEndsAsClosing&) = delete;
};

}  // namespace pondermill
