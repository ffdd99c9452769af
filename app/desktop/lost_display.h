#pragma once

namespace pondermill {

// A display connection that breaks ends the program as a close, with status 0: the window is
// gone either way. Left alone, whoever holds the connection ends the program as a failure:
// Qt when its X connection breaks (another client kills it, as xkill does, or the server
// goes), Qt's Wayland plugin when the compositor goes, and GDK, which Qt's GTK look
// (qt6-gtk-platformtheme, taken in GNOME) runs with a display connection of its own. The
// last two say so in their log first, and that line is still written. Make it once the
// window exists; it acts for as long as it lives.
class CLostDisplayEndsAsClosing {
public:
    CLostDisplayEndsAsClosing();
    ~CLostDisplayEndsAsClosing();
    CLostDisplayEndsAsClosing(const CLostDisplayEndsAsClosing&) = delete;
    CLostDisplayEndsAsClosing& operator=(const CLostDisplayEndsAsClosing&) = delete;
};

}  // namespace pondermill
