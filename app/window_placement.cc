#include "window_placement.h"

#include <QScreen>
#include <QWidget>

#include "x11_window.h"

namespace pondermill {

QPoint CentredFramePosition(const QRect& available, const QSize& frameSize)
{
    return available.topLeft() +
           QPoint((available.width() - frameSize.width()) / 2, (available.height() - frameSize.height()) / 2);
}

void CentreOnScreen(QWidget& window)
{
    window.winId();
    const QMargins frame = x11::FrameExtentsBeforeMapping(window.windowHandle());
    const QPoint frameTopLeft =
        CentredFramePosition(window.screen()->availableGeometry(), window.size().grownBy(frame));
    // Placed by its client area, which window managers leave where it is asked to be and
    // draw the frame around.
    window.setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), window.size()));
}

}  // namespace pondermill
