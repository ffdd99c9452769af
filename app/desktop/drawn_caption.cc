#include "drawn_caption.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "window_system.h"

namespace pondermill {

CDrawnCaptionFollowsPalette::CDrawnCaptionFollowsPalette(QWidget& window) : m_window(window)
{
    m_window.installEventFilter(this);
}

bool CDrawnCaptionFollowsPalette::eventFilter(QObject* watched, QEvent* event)
{
    QWindow* window = m_window.windowHandle();
    // Only a caption Qt draws has margins on Wayland: the compositor's own are outside the
    // window.
    if (event->type() == QEvent::PaletteChange && IsWaylandPlatform() && !window->frameMargins().isNull()) {
        // The plugin makes a caption when a window that had none is to have one again.
        const Qt::WindowFlags flags = window->flags();
        window->setFlags(flags | Qt::FramelessWindowHint);
        window->setFlags(flags);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace pondermill
