#include "run_window.h"

#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTimer>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "colour_scheme.h"
#include "drawn_caption.h"
#include "lost_display.h"
#include "main_dialog.h"
#include "no_window_report.h"
#include "private_folder.h"
#include "session_instance.h"
#include "window_activation.h"
#include "window_placement.h"
#include "window_system.h"
#include "x11_window.h"

namespace pondermill {

namespace {

// How long the window waits for the desktop's dark or light style: long enough for a
// running portal, short enough that a slow one costs no noticeable start-up time.
constexpr int kColourSchemePatienceMs = 200;

bool WaylandPluginInstalled()
{
    return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                             QStringLiteral("/platforms/libqwayland-generic.so"));
}

// Qt makes a runtime folder of its own where $XDG_RUNTIME_DIR is unset or relative, under
// the temporary folder or the working folder, and leaves it behind; it is lent the
// program's own private folder instead. A folder the variable names is the session's,
// where the compositor's socket is, whatever its mode: it stays.
void LendRuntimeFolderToQt()
{
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeDir != nullptr && runtimeDir[0] == '/') {
        return;
    }
    for (const PrivateFolder& folder : PrivateFolderCandidates()) {
        const int fd = OpenPrivateFolder(folder);
        if (fd >= 0) {
            close(fd);
            setenv("XDG_RUNTIME_DIR", folder.path.c_str(), 1);
            return;
        }
    }
}

// Shows the dialog until it closes, on the application already made, bringing it forward
// for each launch. Its sayings are those of a window opened at startAt where the desktop's
// search asked for that second before there was a dialog, and start over at each second it
// asks for later, through session.
void RunDialog(CLaunchActivation& launches, CSessionInstance* session, std::optional<std::uint32_t> startAt)
{
    CPondermillDlg dialog(SayingsOf(startAt ? CSayingMaker(*startAt) : CSayingMaker()));
    if (session != nullptr) {
        QObject::connect(session, &CSessionInstance::StartAtRequested, &dialog,
                         [&dialog](std::uint32_t second) { dialog.StartOver(SayingsOf(CSayingMaker(second))); });
    }
    dialog.winId();
    x11::AskForCaptionWithoutButtons(dialog.windowHandle());
    const CFrameCentring centring(dialog);
    const CDrawnCaptionFollowsPalette caption(dialog);
    // Another X client may destroy the window outright, or cut the program's connection, and
    // the display server may go; the program then ends as if closed.
    x11::CWindowDestroyedFilter windowDestroyed(dialog.winId(), [&dialog] { dialog.done(QDialog::Rejected); });
    QCoreApplication::instance()->installNativeEventFilter(&windowDestroyed);
    const CLostDisplayEndsAsClosing lostDisplay;
    launches.SetWindow(dialog);
    dialog.exec();
}

// Long enough for the call the bus started the program for to arrive; short enough that a
// copy started by the bus without one still shows its window at once.
constexpr int kBusCallWaitMs = 2000;

// A copy the bus started hears at once of the launch it was started for: its window waits
// for it, a bounded time, so as to show with the launcher's token, as the desktop's own
// programs do.
void AwaitBusStartersCall(CSessionInstance& session)
{
    QEventLoop loop;
    QObject::connect(&session, &CSessionInstance::ActivationRequested, &loop, &QEventLoop::quit);
    QTimer::singleShot(kBusCallWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int RunWindow(int& argc, char** argv, const std::optional<std::string>& busAddress, CSessionInstance* session,
              const QVariantMap& ownLaunch, bool startedByBus)
{
    // The display is found by the session's own variables, before the program changes any.
    const WindowSystemChoice windowSystem = ChooseWindowSystem(
        std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"),
        {.pluginInstalled = WaylandPluginInstalled(),
         .answers = WaylandDisplayAnswers(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_RUNTIME_DIR"))});
    if (!windowSystem.problem.empty()) {
        ReportNoWindow(windowSystem.problem);
        return EXIT_FAILURE;
    }
    setenv("QT_QPA_PLATFORM", windowSystem.platforms.c_str(), 1);
    LendRuntimeFolderToQt();

    // Listening from before the application is made: the desktop may call as the process
    // starts, before there is a window, as when the bus started it for that call.
    CLaunchActivation launches(ownLaunch);
    std::optional<std::uint32_t> startAt;
    QMetaObject::Connection startAtBeforeDialog;
    if (session != nullptr) {
        QObject::connect(session, &CSessionInstance::ActivationRequested, &launches, &CLaunchActivation::Activate);
        startAtBeforeDialog = QObject::connect(session, &CSessionInstance::StartAtRequested,
                                               [&startAt](std::uint32_t second) { startAt = second; });
    }

    auto platformFailureReport = std::make_optional<CPlatformFailureReport>(windowSystem.tried);
    QApplication application(argc, argv);
    platformFailureReport.reset();
    // Lets the desktop match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(PONDERMILL_APP_ID));
    const CColourSchemeFollower colourScheme(busAddress, kColourSchemePatienceMs);
    if (session != nullptr && startedByBus) {
        AwaitBusStartersCall(*session);
    }

    QObject::disconnect(startAtBeforeDialog);
    RunDialog(launches, session, startAt);
    // The window is gone and there is nothing to save. Tearing the window system down can
    // hang for good: Qt 6.4's Wayland plugin waits there for its event thread, which may sit
    // in a read that never comes, and the program would outlive its window, keeping its
    // name on the session bus so that no later launch shows one. The kernel closes the
    // connections and drops the locks however the process ends.
    _exit(EXIT_SUCCESS);
}

}  // namespace pondermill
