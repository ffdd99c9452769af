#pragma once

namespace pondermill {

// Qt's GTK look (qt6-gtk-platformtheme, taken in GNOME) runs GTK's GDK with a display
// connection of its own, and GDK ends the program with status 1 when that connection
// breaks, right after saying so through GLib's log. The window is gone either way, so for
// as long as this object lives the program then ends with status 0 instead, after that
// line, as when Qt's own connection breaks (see CLostWaylandConnectionEndsAsClosing).
class CLostGtkDisplayEndsAsClosing {
public:
    CLostGtkDisplayEndsAsClosing();
    ~CLostGtkDisplayEndsAsClosing();
    CLostGtkDisplayEndsAsClosing(const CLostGtkDisplayEndsAsClosing&) = delete;
    CLostGtkDisplayEndsAsClosing& operator=(const CLostGtkDisplayEndsAsClosing&) = delete;
};

}  // namespace pondermill
