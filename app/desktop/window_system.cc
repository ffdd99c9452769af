#include "window_system.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "no_window_report.h"

namespace pondermill {

namespace {

bool IsSet(const char* variable) { return variable != nullptr && variable[0] != '\0'; }

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

// The report's state: the message handler is a plain function.
std::string g_tried;
std::vector<HeldMessage> g_heldMessages;
QtMessageHandler g_previousHandler = nullptr;

void HoldOrReport(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        ReportNoWindow(g_tried);
        _exit(EXIT_FAILURE);
    }
    g_heldMessages.push_back({type, context.category != nullptr ? context.category : "", text});
}

}  // namespace

WindowSystemChoice ChooseWindowSystem(const char* qpaPlatform, const char* waylandDisplay, const char* display,
                                      WaylandState wayland)
{
    if (IsSet(qpaPlatform)) {
        return {.platforms = qpaPlatform,
                .tried = std::string("the Qt platform plugin \"") + qpaPlatform + "\" (QT_QPA_PLATFORM) did not start"};
    }
    std::vector<std::string> platforms;
    std::vector<std::string> displays;
    const bool waylandUsable = IsSet(waylandDisplay) && wayland.pluginInstalled;
    if (waylandUsable && (wayland.answers || !IsSet(display))) {
        platforms.emplace_back("wayland");
        displays.push_back(std::string("the Wayland display ") + waylandDisplay);
    }
    if (IsSet(display)) {
        platforms.emplace_back("xcb");
        displays.push_back(std::string("the X display ") + display);
    }
    if (platforms.empty()) {
        return {.problem = IsSet(waylandDisplay)
                               ? "no Wayland platform plugin (install qt6-wayland) and no X display (DISPLAY is unset)"
                               : "no display (DISPLAY and WAYLAND_DISPLAY are unset)"};
    }
    WindowSystemChoice choice{.platforms = platforms.front(), .tried = "cannot connect to " + displays.front()};
    for (std::size_t i = 1; i < platforms.size(); ++i) {
        choice.platforms += ";" + platforms[i];
        choice.tried += " or " + displays[i];
    }
    return choice;
}

bool IsWaylandPlatform() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

bool WaylandDisplayAnswers(const char* waylandDisplay, const char* runtimeDir)
{
    if (!IsSet(waylandDisplay)) {
        return false;
    }
    std::string path = waylandDisplay;
    if (path.front() != '/') {
        if (!IsSet(runtimeDir)) {
            return false;
        }
        path = std::string(runtimeDir) + "/" + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool answers = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return answers;
}

CPlatformFailureReport::CPlatformFailureReport(std::string tried)
{
    g_tried = std::move(tried);
    g_previousHandler = qInstallMessageHandler(HoldOrReport);
}

CPlatformFailureReport::~CPlatformFailureReport()
{
    qInstallMessageHandler(g_previousHandler);
    for (const HeldMessage& message : g_heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    g_heldMessages.clear();
}

}  // namespace pondermill
