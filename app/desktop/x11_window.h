#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QMargins>
#include <QWindow>
#include <functional>

struct xcb_connection_t;

// What the program asks of the X11 window manager beyond what Qt asks, on the X connection
// Qt has opened. Each function does nothing when the program runs on another platform.
namespace pondermill::x11 {

// The X connection Qt has opened, or null on another platform.
xcb_connection_t* Connection();

// True when the program runs on X11.
bool IsPlatform();

// Asks window managers that honour the Motif hints for a title and border without buttons
// (no window menu, minimise or maximise), while letting them move and close the window.
// Call it once the native window exists and before it is shown.
void AskForCaptionWithoutButtons(QWindow* window);

// Asks the window manager, where it offers to, for the frame it will put around window once
// mapped (_NET_REQUEST_FRAME_EXTENTS); the answer comes as a change of the frame extents
// (see CFrameExtentsFilter). Returns at once.
void RequestFrameExtents(QWindow* window);

// Raises and activates window for a launch with startupId: the request carries the
// timestamp of the launch (its "_TIME" part), so focus stealing prevention lets it through
// when the user started the program last, and the launcher hears that the launch is done.
void ActivateWithStartupId(QWindow* window, const QByteArray& startupId);

// The launch timestamp in a startup id ("..._TIME<decimal>"), or 0 when it has none.
quint32 TimestampOfStartupId(const QByteArray& startupId);

// Calls onDestroyed when the X window window is destroyed, by whatever client.
class CWindowDestroyedFilter : public QAbstractNativeEventFilter {
public:
    CWindowDestroyedFilter(WId window, std::function<void()> onDestroyed);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    WId m_window;
    std::function<void()> m_onDestroyed;
};

// Calls onChange with the frame the window manager puts around the X window window, in
// device pixels, each time it sets it (_NET_FRAME_EXTENTS): when asked beforehand and when
// it frames the window, which window managers that do not answer the request do only then.
class CFrameExtentsFilter : public QAbstractNativeEventFilter {
public:
    CFrameExtentsFilter(WId window, std::function<void(const QMargins&)> onChange);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    WId m_window;
    quint32 m_frameExtentsAtom = 0;
    std::function<void(const QMargins&)> m_onChange;
};

}  // namespace pondermill::x11
