#include "x11_window.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace pondermill::x11 {

namespace {

// Fields of the Motif window manager hints property.
constexpr quint32 kMwmHintsFunctions = 1U << 0;
constexpr quint32 kMwmHintsDecorations = 1U << 1;
constexpr quint32 kMwmFuncMove = 1U << 2;
constexpr quint32 kMwmFuncClose = 1U << 5;
constexpr quint32 kMwmDecorBorder = 1U << 1;
constexpr quint32 kMwmDecorTitle = 1U << 3;

// _NET_ACTIVE_WINDOW's source indication for a request from an application.
constexpr quint32 kSourceApplication = 1;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a property, empty when it or the window is missing. The error of a
// missing window is taken here, so it does not reach Qt's event queue as a warning.
std::vector<quint32> Property32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    xcb_generic_error_t* error = nullptr;
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_ANY, 0, 1024), &error), &std::free);
    std::free(error);
    if (!reply || reply->format != 32) {
        return {};
    }
    const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t RootOf(xcb_connection_t* c, xcb_window_t window)
{
    const Reply<xcb_get_geometry_reply_t> reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr),
                                                &std::free);
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

// Whether a running, EWMH-compliant window manager lists feature as supported.
bool WindowManagerSupports(xcb_connection_t* c, xcb_window_t root, const char* feature)
{
    const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<quint32> checkWindow = Property32(c, root, check);
    // A window manager that has gone leaves its root properties behind, but not its window.
    if (checkWindow.empty() || Property32(c, checkWindow.front(), check) != checkWindow) {
        return false;
    }
    const std::vector<quint32> supported = Property32(c, root, Atom(c, "_NET_SUPPORTED"));
    return std::find(supported.begin(), supported.end(), Atom(c, feature)) != supported.end();
}

// A client message about window, of type, with data of format bits each, all zero.
xcb_client_message_event_t ClientMessage(xcb_window_t window, xcb_atom_t type, quint8 format)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = format;
    event.window = window;
    event.type = type;
    return event;
}

void SendToRoot(xcb_connection_t* c, xcb_window_t root, quint32 mask, const xcb_client_message_event_t& event)
{
    xcb_send_event(c, 0, root, mask, reinterpret_cast<const char*>(&event));
}

// The startup notification message that tells the launcher its launch is done, in 20-byte
// pieces, its closing NUL included; the id quoted, as the message syntax asks.
void EndLaunch(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, const QByteArray& startupId)
{
    QByteArray text = "remove: ID=\"";
    for (const char byte : startupId) {
        if (byte == '"' || byte == '\\') {
            text += '\\';
        }
        text += byte;
    }
    text += '"';
    const qsizetype length = text.size() + 1;
    constexpr qsizetype kPiece = 20;
    xcb_client_message_event_t event = ClientMessage(window, Atom(c, "_NET_STARTUP_INFO_BEGIN"), 8);
    const xcb_atom_t more = Atom(c, "_NET_STARTUP_INFO");
    for (qsizetype sent = 0; sent < length; sent += kPiece) {
        std::memset(event.data.data8, 0, kPiece);
        std::memcpy(event.data.data8, text.constData() + sent, std::min(kPiece, length - sent));
        SendToRoot(c, root, XCB_EVENT_MASK_PROPERTY_CHANGE, event);
        event.type = more;
    }
}

}  // namespace

xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

bool IsPlatform() { return Connection() != nullptr; }

void AskForCaptionWithoutButtons(QWindow* window)
{
    xcb_connection_t* c = Connection();
    if (c == nullptr) {
        return;
    }
    const xcb_atom_t hints = Atom(c, "_MOTIF_WM_HINTS");
    const quint32 values[5] = {kMwmHintsFunctions | kMwmHintsDecorations, kMwmFuncMove | kMwmFuncClose,
                               kMwmDecorBorder | kMwmDecorTitle, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window->winId(), hints, hints, 32, 5, values);
    xcb_flush(c);
}

void RequestFrameExtents(QWindow* window)
{
    xcb_connection_t* c = Connection();
    if (c == nullptr) {
        return;
    }
    const xcb_window_t id = window->winId();
    const xcb_window_t root = RootOf(c, id);
    if (WindowManagerSupports(c, root, "_NET_REQUEST_FRAME_EXTENTS")) {
        const xcb_client_message_event_t request = ClientMessage(id, Atom(c, "_NET_REQUEST_FRAME_EXTENTS"), 32);
        SendToRoot(c, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, request);
        xcb_flush(c);
    }
}

quint32 TimestampOfStartupId(const QByteArray& startupId)
{
    const qsizetype at = startupId.lastIndexOf("_TIME");
    if (at < 0) {
        return 0;
    }
    bool ok = false;
    const quint32 timestamp = startupId.mid(at + 5).toUInt(&ok);
    return ok ? timestamp : 0;
}

void ActivateWithStartupId(QWindow* window, const QByteArray& startupId)
{
    xcb_connection_t* c = Connection();
    if (c == nullptr) {
        return;
    }
    const xcb_window_t id = window->winId();
    const xcb_window_t root = RootOf(c, id);
    const quint32 timestamp = TimestampOfStartupId(startupId);
    if (timestamp != 0) {
        // The window's last user time moves to the launch, as if the user had used it then.
        const xcb_atom_t userTime = Atom(c, "_NET_WM_USER_TIME");
        const std::vector<quint32> userTimeWindow = Property32(c, id, Atom(c, "_NET_WM_USER_TIME_WINDOW"));
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, userTimeWindow.empty() ? id : userTimeWindow.front(), userTime,
                            XCB_ATOM_CARDINAL, 32, 1, &timestamp);
    }
    xcb_client_message_event_t activate = ClientMessage(id, Atom(c, "_NET_ACTIVE_WINDOW"), 32);
    activate.data.data32[0] = kSourceApplication;
    activate.data.data32[1] = timestamp;
    SendToRoot(c, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, activate);
    EndLaunch(c, root, id, startupId);
    xcb_flush(c);
}

CWindowDestroyedFilter::CWindowDestroyedFilter(WId window, std::function<void()> onDestroyed)
    : m_window(window), m_onDestroyed(std::move(onDestroyed))
{
}

bool CWindowDestroyedFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType == "xcb_generic_event_t") {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) == XCB_DESTROY_NOTIFY &&
            reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == m_window) {
            m_onDestroyed();
        }
    }
    return false;
}

CFrameExtentsFilter::CFrameExtentsFilter(WId window, std::function<void(const QMargins&)> onChange)
    : m_window(window), m_onChange(std::move(onChange))
{
    if (xcb_connection_t* c = Connection()) {
        m_frameExtentsAtom = Atom(c, "_NET_FRAME_EXTENTS");
    }
}

bool CFrameExtentsFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" ||
        (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto* event = static_cast<const xcb_property_notify_event_t*>(message);
    if (event->window != m_window || event->atom != m_frameExtentsAtom || event->state != XCB_PROPERTY_NEW_VALUE) {
        return false;
    }
    const std::vector<quint32> ltrb = Property32(Connection(), m_window, m_frameExtentsAtom);
    if (ltrb.size() == 4) {
        m_onChange(QMargins(int(ltrb[0]), int(ltrb[2]), int(ltrb[1]), int(ltrb[3])));
    }
    return false;
}

}  // namespace pondermill::x11
