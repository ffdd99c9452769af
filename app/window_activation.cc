#include "window_activation.h"

#include <QGuiApplication>
#include <QWidget>

#include "x11_window.h"

namespace pondermill {

void BringToFront(QWidget& window, const QVariantMap& platformData)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    const QByteArray startupId = platformData.value(QStringLiteral("desktop-startup-id")).toString().toUtf8();
    if (x11::IsPlatform() && !startupId.isEmpty()) {
        x11::ActivateWithStartupId(window.windowHandle(), startupId);
        return;
    }
    const QByteArray token = platformData.value(QStringLiteral("activation-token")).toString().toUtf8();
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && !token.isEmpty()) {
        // Qt's Wayland plugin hands this token to the compositor on the next activation.
        qputenv("XDG_ACTIVATION_TOKEN", token);
    }
    window.activateWindow();
}

}  // namespace pondermill
