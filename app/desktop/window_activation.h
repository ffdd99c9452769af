#pragma once

#include <QByteArray>
#include <QObject>
#include <QVariantMap>
#include <optional>

class QWidget;

namespace pondermill {

// Brings window to the front for a launch of the program, with that launch's startup
// context (see TakeStartupContextFromEnvironment): un-minimised, raised and activated, on X11
// with the launch's startup id and on Wayland through xdg-activation with its token (see
// WaylandActivationToken), so the desktop's focus stealing prevention can tell a launch by
// the user from a stray request. A launch without a token activates the window on Wayland
// with a token asked for the window itself: the desktop brings it forward where it lets
// it, and otherwise marks it as wanting attention.
void BringToFront(QWidget& window, const QVariantMap& platformData);

// The token to activate a window with on Wayland for a launch with platformData: its
// "activation-token", else its "desktop-startup-id", as GTK does: GNOME Shell hands its
// launches a startup id alone, which its compositor takes as a token. Empty without either.
QByteArray WaylandActivationToken(const QVariantMap& platformData);

// Brings the window to the front for each launch, the one that started the program
// included, so that the launcher's start-up feedback ends as the window shows. A launch
// heard of before the window is on screen, or before there is one, waits for it there: the
// desktop drops the activation of a window it does not show yet. Of launches that wait, the
// latest counts.
class CLaunchActivation : public QObject {
public:
    // ownLaunch is this process's own startup context, empty when the program was started
    // without one (from a shell, or by the bus).
    explicit CLaunchActivation(const QVariantMap& ownLaunch);

    // The window to bring forward from now on; it must have its native window already, and
    // not be shown yet.
    void SetWindow(QWidget& window);

    void Activate(const QVariantMap& platformData);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window = nullptr;
    std::optional<QVariantMap> m_waiting;
};

}  // namespace pondermill
