#pragma once

#include <QByteArray>
#include <QVariantMap>

class QWidget;

namespace pondermill {

// Brings window to the front for a later launch of the program, with that launch's startup
// context (see StartupContextFromEnvironment): un-minimised, raised and activated, on X11
// with the launch's startup id and on Wayland through xdg-activation with its token (see
// WaylandActivationToken), so the desktop's focus stealing prevention can tell a launch by
// the user from a stray request.
void BringToFront(QWidget& window, const QVariantMap& platformData);

// The token to activate a window with on Wayland for a launch with platformData: its
// "activation-token", else its "desktop-startup-id", as GTK does: GNOME Shell hands its
// launches a startup id alone, which its compositor takes as a token. Empty without either.
QByteArray WaylandActivationToken(const QVariantMap& platformData);

}  // namespace pondermill
