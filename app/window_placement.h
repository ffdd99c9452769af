#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace pondermill {

// Where a window frame of frameSize goes to be centred in available; halves drop their
// remainder.
QPoint CentredFramePosition(const QRect& available, const QSize& frameSize);

// Places window, not yet shown, so that its frame is centred on its screen's available area,
// with the frame the window manager will draw around it where it says so beforehand.
void CentreOnScreen(QWidget& window);

}  // namespace pondermill
