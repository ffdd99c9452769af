#include "run_window.h"

#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <cstdlib>
#include <optional>

#include "colour_scheme.h"
#include "gtk_display_connection.h"
#include "main_dialog.h"
#include "no_window_report.h"
#include "private_folder.h"
#include "session_instance.h"
#include "wayland_connection.h"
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

// Qt makes a runtime folder of its own where $XDG_RUNTIME_DIR is unset, relative or
// missing, under the temporary folder or the working folder, and leaves it behind; it is
// lent the program's own private folder instead.
void LendRuntimeFolderToQt()
{
    for (const PrivateFolder& folder : PrivateFolderCandidates()) {
        const int fd = OpenPrivateFolder(folder);
        if (fd >= 0) {
            close(fd);
            setenv("XDG_RUNTIME_DIR", folder.path.c_str(), 1);
            return;
        }
    }
}

// Shows the dialog until it closes, on the application already made.
void RunDialog(CSessionInstance* session, const QVariantMap& ownLaunch)
{
    CPondermillDlg dialog;
    dialog.winId();
    x11::AskForCaptionWithoutButtons(dialog.windowHandle());
    const CFrameCentring centring(dialog);
    // Another X client may destroy the window outright, or cut the program's connection, and
    // the display server may go; the program then ends as if closed.
    x11::CWindowDestroyedFilter windowDestroyed(dialog.winId(), [&dialog] { dialog.done(QDialog::Rejected); });
    QCoreApplication::instance()->installNativeEventFilter(&windowDestroyed);
    const x11::CLostConnectionEndsAsClosing lostConnection;
    const CLostWaylandConnectionEndsAsClosing lostWaylandConnection;
    const CLostGtkDisplayEndsAsClosing lostGtkDisplay;
    CLaunchActivation launches(dialog, ownLaunch);
    if (session != nullptr) {
        QObject::connect(session, &CSessionInstance::ActivationRequested, &launches, &CLaunchActivation::Activate);
    }
    dialog.exec();
}

}  // namespace

int RunWindow(int& argc, char** argv, CSessionInstance* session, const QVariantMap& ownLaunch)
{
    LendRuntimeFolderToQt();
    const WindowSystemChoice windowSystem = ChooseWindowSystem(
        std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"),
        {.pluginInstalled = WaylandPluginInstalled(),
         .answers = WaylandDisplayAnswers(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_RUNTIME_DIR"))});
    if (!windowSystem.problem.empty()) {
        ReportNoWindow(windowSystem.problem);
        return EXIT_FAILURE;
    }
    setenv("QT_QPA_PLATFORM", windowSystem.platforms.c_str(), 1);

    auto platformFailureReport = std::make_optional<CPlatformFailureReport>(windowSystem.tried);
    QApplication application(argc, argv);
    platformFailureReport.reset();
    // Lets the desktop match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(PONDERMILL_APP_ID));
    const CColourSchemeFollower colourScheme(SessionBusAddress(), kColourSchemePatienceMs);

    RunDialog(session, ownLaunch);
    // The window is gone and there is nothing to save. Tearing the window system down can
    // hang for good: Qt 6.4's Wayland plugin waits there for its event thread, which may sit
    // in a read that never comes, and the program would outlive its window, keeping its
    // name on the session bus so that no later launch shows one. The kernel closes the
    // connections and drops the locks however the process ends.
    _exit(EXIT_SUCCESS);
}

}  // namespace pondermill
