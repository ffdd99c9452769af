#pragma once

#include <QObject>

class QWidget;

namespace pondermill {

// Keeps the caption that Qt's Wayland plugin draws itself, where the compositor draws none
// (mutter, GNOME Shell, weston), in the application's palette: the plugin takes its colours
// once, when it makes the caption, so a caption made before a change of style kept the old
// style over the new contents. On each change of palette it has Qt make the caption anew.
// Elsewhere it does nothing.
class CDrawnCaptionFollowsPalette : public QObject {
public:
    // window must have its native window already.
    explicit CDrawnCaptionFollowsPalette(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
};

}  // namespace pondermill
