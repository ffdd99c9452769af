#include "wayland_connection.h"

#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <cstdlib>

namespace pondermill {

namespace {

// What Qt's Wayland plugin says, and all it tells, before it ends the program for a broken
// connection; a protocol error it reports otherwise, and that still ends it as a failure.
constexpr char kConnectionBroke[] = "The Wayland connection broke";

// The handler's state: message handlers are plain functions.
QtMessageHandler g_previousHandler = nullptr;

void EndAsClosedWhenTheConnectionBroke(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    g_previousHandler(type, context, text);
    if (type == QtWarningMsg && text.startsWith(QLatin1String(kConnectionBroke))) {
        _exit(EXIT_SUCCESS);
    }
}

}  // namespace

CLostWaylandConnectionEndsAsClosing::CLostWaylandConnectionEndsAsClosing()
{
    g_previousHandler = qInstallMessageHandler(EndAsClosedWhenTheConnectionBroke);
}

CLostWaylandConnectionEndsAsClosing::~CLostWaylandConnectionEndsAsClosing()
{
    qInstallMessageHandler(g_previousHandler);
}

}  // namespace pondermill
