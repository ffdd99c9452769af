#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "x11_window.h"

class QWidget;

namespace pondermill {

// Where a window frame of frameSize goes to be centred in available; halves drop their
// remainder.
QPoint CentredFramePosition(const QRect& available, const QSize& frameSize);

// Keeps a window's frame centred on its screen's available area while the window manager
// makes the frame known, without waiting for it: places the window, native but not yet
// shown, at once, asks the window manager for the frame it will draw, and places the window
// again whenever the frame it sets differs from the one last placed with. Where the window
// system does not let a client place its window (Wayland), it does nothing.
class CFrameCentring {
public:
    explicit CFrameCentring(QWidget& window);

private:
    // frame in device pixels, which the window manager counts in.
    void Centre(const QMargins& frame);

    QWidget& m_window;
    QMargins m_frame;
    x11::CFrameExtentsFilter m_frameExtents;
};

}  // namespace pondermill
