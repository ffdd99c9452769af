#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace pondermill {

QPoint CentredFramePosition(const QRect& available, const QSize& frameSize)
{
    return available.topLeft() +
           QPoint((available.width() - frameSize.width()) / 2, (available.height() - frameSize.height()) / 2);
}

CFrameCentring::CFrameCentring(QWidget& window)
    : m_window(window), m_frameExtents(window.winId(), [this](const QMargins& frame) {
          if (frame != m_frame) {
              Centre(frame);
          }
      })
{
    Centre(m_frame);
    if (x11::IsPlatform()) {
        qGuiApp->installNativeEventFilter(&m_frameExtents);
        x11::RequestFrameExtents(window.windowHandle());
    }
}

void CFrameCentring::Centre(const QMargins& frame)
{
    m_frame = frame;
    // Worked out in device pixels from the corner of the available area, as the frame is
    // counted, and only then scaled to Qt's logical pixels.
    const qreal ratio = m_window.windowHandle()->devicePixelRatio();
    const QRect available = m_window.screen()->availableGeometry();
    const QSize windowSize = (QSizeF(m_window.size()) * ratio).toSize();
    const QPoint frameOffset = CentredFramePosition(QRect(QPoint(0, 0), (QSizeF(available.size()) * ratio).toSize()),
                                                    windowSize.grownBy(frame));
    const QPointF clientOffset = QPointF(frameOffset + QPoint(frame.left(), frame.top())) / ratio;
    // Placed by its client area, which window managers leave where it is asked to be and
    // draw the frame around.
    m_window.setGeometry(QRect(available.topLeft() + clientOffset.toPoint(), m_window.size()));
}

}  // namespace pondermill
