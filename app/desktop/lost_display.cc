#include "lost_display.h"

#include <glib.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>

#include "x11_window.h"

namespace pondermill {

namespace {

// The logs that a lost display is told in.
enum class Log {
    QtWarnings,  // Qt's message handler, warnings alone
    Gdk,         // GLib's log writer, the "Gdk" domain
};

// What a library logs just before it ends the program for a broken display connection.
struct LastWords {
    Log log;
    bool atStart;  // the message begins with text, rather than holds it anywhere
    std::string_view text;
};

constexpr LastWords kLastWords[] = {
    // Qt's Wayland plugin, and all it tells; a protocol error it reports otherwise, and that
    // still ends the program as a failure.
    {Log::QtWarnings, true, "The Wayland connection broke"},
    // GDK, on Wayland and on X11.
    {Log::Gdk, false, "Error reading events from display"},
    {Log::Gdk, false, "Error flushing display"},
    {Log::Gdk, false, "Lost connection to Wayland compositor"},
    {Log::Gdk, false, "Fatal IO error"},
};

// The guard's state, for the handlers it installs: message handlers, log writers and exit
// handlers are plain functions. GLib takes one log writer for the life of the process.
std::atomic<bool> g_watching = false;
QtMessageHandler g_previousQtHandler = nullptr;
xcb_connection_t* g_x11Connection = nullptr;

// The window is gone either way: the program ends now as after any other close, rather than
// as the failure that the library which lost its display would end it with.
[[noreturn]] void EndAsClosed() { _exit(EXIT_SUCCESS); }

void EndAsClosedAfterLastWords(Log log, std::string_view message)
{
    if (!g_watching) {
        return;
    }
    for (const LastWords& words : kLastWords) {
        const std::string_view::size_type at = message.find(words.text);
        if (words.log == log && (words.atStart ? at == 0 : at != std::string_view::npos)) {
            EndAsClosed();
        }
    }
}

void PassOnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    g_previousQtHandler(type, context, text);
    if (type == QtWarningMsg) {
        const QByteArray message = text.toUtf8();
        EndAsClosedAfterLastWords(Log::QtWarnings, std::string_view(message.constData(), message.size()));
    }
}

GLogWriterOutput PassOnGLibMessage(GLogLevelFlags level, const GLogField* fields, gsize fieldCount, gpointer data)
{
    const GLogWriterOutput written = g_log_writer_default(level, fields, fieldCount, data);
    const char* domain = "";
    const char* message = "";
    for (gsize i = 0; i < fieldCount; ++i) {
        if (fields[i].length < 0 && std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0) {
            domain = static_cast<const char*>(fields[i].value);
        } else if (fields[i].length < 0 && std::strcmp(fields[i].key, "MESSAGE") == 0) {
            message = static_cast<const char*>(fields[i].value);
        }
    }
    if (std::strcmp(domain, "Gdk") == 0) {
        EndAsClosedAfterLastWords(Log::Gdk, message);
    }
    return written;
}

// Qt ends the program through exit() when its X connection breaks; the connection itself
// tells that it did.
void EndAsClosedWhenTheX11ConnectionBroke()
{
    if (g_x11Connection != nullptr && xcb_connection_has_error(g_x11Connection) != 0) {
        EndAsClosed();
    }
}

}  // namespace

CLostDisplayEndsAsClosing::CLostDisplayEndsAsClosing()
{
    static const bool exitHandlerRegistered = std::atexit(EndAsClosedWhenTheX11ConnectionBroke) == 0;
    if (exitHandlerRegistered) {
        g_x11Connection = x11::Connection();
    }
    g_previousQtHandler = qInstallMessageHandler(PassOnQtMessage);
    static std::once_flag writerInstalled;
    std::call_once(writerInstalled, [] { g_log_set_writer_func(PassOnGLibMessage, nullptr, nullptr); });
    g_watching = true;
}

CLostDisplayEndsAsClosing::~CLostDisplayEndsAsClosing()
{
    g_watching = false;
    qInstallMessageHandler(g_previousQtHandler);
    g_x11Connection = nullptr;
}

}  // namespace pondermill
