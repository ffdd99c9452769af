#include "gtk_display_connection.h"

#include <glib.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace pondermill {

namespace {

// What GDK says just before it ends the program for a broken display connection, on
// Wayland and on X11.
constexpr std::array kLostDisplay = {"Error reading events from display", "Error flushing display",
                                     "Lost connection to Wayland compositor", "Fatal IO error"};

// The writer's state: GLib takes one writer for the life of the process, a plain function.
std::atomic<bool> g_watching = false;

GLogWriterOutput EndAsClosedWhenGdkLosesItsDisplay(GLogLevelFlags level, const GLogField* fields, gsize fieldCount,
                                                   gpointer data)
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
    if (g_watching && std::strcmp(domain, "Gdk") == 0) {
        for (const char* lost : kLostDisplay) {
            if (std::strstr(message, lost) != nullptr) {
                _exit(EXIT_SUCCESS);
            }
        }
    }
    return written;
}

}  // namespace

CLostGtkDisplayEndsAsClosing::CLostGtkDisplayEndsAsClosing()
{
    static std::once_flag installed;
    std::call_once(installed, [] { g_log_set_writer_func(EndAsClosedWhenGdkLosesItsDisplay, nullptr, nullptr); });
    g_watching = true;
}

CLostGtkDisplayEndsAsClosing::~CLostGtkDisplayEndsAsClosing() { g_watching = false; }

}  // namespace pondermill
