#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <optional>
#include <string>

namespace pondermill {

enum class SessionInstanceState {
    FirstCopy,        // this process owns the program's name on the session bus
    AnotherCopyRuns,  // another process of this session owns it
    BusUnavailable,   // the bus could not be reached or refused the name
};

// The session bus's address: $DBUS_SESSION_BUS_ADDRESS, else the bus socket in the runtime
// folder (when runtimeDir is absolute and holds one). nullopt when there is neither.
std::optional<std::string> SessionBusAddress(const char* busAddress, const char* runtimeDir);
// The same from this process's environment.
std::optional<std::string> SessionBusAddress();

// The object path the desktop looks for a program's interfaces under: its desktop id with
// '.' as '/' and '-' as '_' (org.example.App gives /org/example/App).
QString ObjectPathOf(const QString& desktopId);

// What the launcher of this process handed it to activate a window with: the X11 startup
// id (DESKTOP_STARTUP_ID) as "desktop-startup-id" and the Wayland activation token
// (XDG_ACTIVATION_TOKEN) as "activation-token", each when set. Both variables are taken out
// of the environment: they name this launch alone, and neither Qt nor anything the program
// starts is to act on them again.
QVariantMap TakeStartupContextFromEnvironment();

// Keeps the program to one copy per session through the session bus, as desktops expect:
// the first copy owns the well-known name of its desktop id and serves the freedesktop
// org.freedesktop.Application interface on it; a later copy asks it to come to the front.
// The bus frees the name the moment the owner's connection closes, however the process
// ends. Works before there is a QCoreApplication, so a later copy never opens the display.
class CSessionInstance : public QObject {
    Q_OBJECT

public:
    // Connects to the bus at busAddress and asks for the name desktopId, atomically and
    // without queueing for it.
    CSessionInstance(const std::string& busAddress, const QString& desktopId);
    ~CSessionInstance() override;

    SessionInstanceState State() const { return m_state; }

    // For a later copy: asks the first to come to the front with this process's startup
    // context, and returns once the bus has the request queued for it.
    void ActivateFirstCopy(const QVariantMap& platformData) const;

signals:
    // For the first copy: a later copy, or the desktop, called Activate, or an action, which
    // activates the window too. Delivered through the event loop.
    void ActivationRequested(const QVariantMap& platformData);
    // For the first copy: the desktop's search asked for the action "start-at", to show the
    // sayings of a window opened at second. ActivationRequested follows at once.
    void StartAtRequested(std::uint32_t second);

private:
    QString m_desktopId;
    SessionInstanceState m_state = SessionInstanceState::BusUnavailable;
};

}  // namespace pondermill
