#pragma once

#include <QVariantMap>

class QWidget;

namespace pondermill {

// Brings window to the front for a later launch of the program, with that launch's startup
// context (see StartupContextFromEnvironment): un-minimised, raised and activated, on X11
// with the launch's startup id and on Wayland through xdg-activation with its token, so the
// desktop's focus stealing prevention can tell a launch by the user from a stray request.
void BringToFront(QWidget& window, const QVariantMap& platformData);

}  // namespace pondermill
