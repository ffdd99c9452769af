#pragma once

#include <QDBusConnection>
#include <cstdint>

namespace pondermill {

// Asks the Pondermill window, over the session bus, to open: the bus starts the program
// if it does not run (its desktop entry is D-Bus activatable), and a running window comes
// forward. Neither waits for the window's answer, which a starting program gives only once
// its window runs. The desktops hand their search providers no activation token, so the
// window comes forward as after any launch without one.
class CWindowOpener {
public:
    explicit CWindowOpener(const QDBusConnection& bus) : m_bus(bus) {}

    // Opens the window showing, and going on from, the sayings of a window opened at second
    // (the freedesktop action "start-at").
    void StartAt(std::uint32_t second) const;

    // Opens the window as a launch does.
    void Open() const;

private:
    QDBusConnection m_bus;
};

}  // namespace pondermill
