#include "window_activation.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "window_system.h"
#include "x11_window.h"

#ifdef PONDERMILL_OWN_ACTIVATION_TOKEN
#include "own_activation_token.h"
#endif

namespace pondermill {

namespace {

QByteArray Value(const QVariantMap& platformData, const char* key)
{
    return platformData.value(QLatin1String(key)).toString().toUtf8();
}

}  // namespace

void BringToFront(QWidget& window, const QVariantMap& platformData)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    const QByteArray startupId = Value(platformData, "desktop-startup-id");
    if (x11::IsPlatform() && !startupId.isEmpty()) {
        x11::ActivateWithStartupId(window.windowHandle(), startupId);
        return;
    }
    const QByteArray token = WaylandActivationToken(platformData);
    if (IsWaylandPlatform() && !token.isEmpty()) {
        // Qt's Wayland plugin hands this token to the compositor on the next activation.
        qputenv("XDG_ACTIVATION_TOKEN", token);
    }
#ifdef PONDERMILL_OWN_ACTIVATION_TOKEN
    // Without a token, Qt's Wayland plugin here asks nothing of the compositor for a window
    // of a program that has had no input yet (Qt 6.4: whatever input it had); later Qt
    // asks for a token itself.
    if (IsWaylandPlatform() && token.isEmpty() &&
        ActivateWithOwnToken(*window.windowHandle(), QGuiApplication::desktopFileName())) {
        return;
    }
#endif
    window.activateWindow();
}

QByteArray WaylandActivationToken(const QVariantMap& platformData)
{
    const QByteArray token = Value(platformData, "activation-token");
    return token.isEmpty() ? Value(platformData, "desktop-startup-id") : token;
}

CLaunchActivation::CLaunchActivation(const QVariantMap& ownLaunch)
{
    if (!ownLaunch.isEmpty()) {
        m_waiting = ownLaunch;
    }
}

void CLaunchActivation::SetWindow(QWidget& window)
{
    m_window = &window;
    if (m_waiting && IsWaylandPlatform()) {
        // Qt's Wayland plugin activates a window it shows with this token once the compositor
        // shows it (an activation before that is dropped), and then takes it out of the
        // environment.
        qputenv("XDG_ACTIVATION_TOKEN", WaylandActivationToken(*m_waiting));
        m_waiting.reset();
    }
    m_window->windowHandle()->installEventFilter(this);
}

void CLaunchActivation::Activate(const QVariantMap& platformData)
{
    if (m_window != nullptr && m_window->windowHandle()->isExposed()) {
        BringToFront(*m_window, platformData);
    } else {
        m_waiting = platformData;
    }
}

bool CLaunchActivation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && m_waiting && m_window->windowHandle()->isExposed()) {
        BringToFront(*m_window, *m_waiting);
        m_waiting.reset();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace pondermill
