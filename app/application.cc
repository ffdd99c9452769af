#include "application.h"

#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <cstdlib>
#include <optional>

#include "main_dialog.h"
#include "private_folder.h"
#include "session_instance.h"
#include "single_instance.h"
#include "window_activation.h"
#include "window_placement.h"
#include "window_system.h"
#include "x11_window.h"

using namespace pondermill;

namespace {

// The lock's name where there is no session bus.
constexpr char kSingleInstanceName[] = "RANDOM_PONDERMILL_SIMPLIFIED_ISH!!!!";

QString DesktopId() { return QStringLiteral(PONDERMILL_APP_ID); }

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

}  // namespace

CPondermillApp::CPondermillApp(int& argc, char** argv) : m_argc(argc), m_argv(argv) {}

int CPondermillApp::InitInstance()
{
    // Both guards are checked before Qt starts, so a later copy ends without touching the
    // display. Whichever is taken is held until this function returns, just after the dialog.
    std::optional<CSessionInstance> session;
    if (const std::optional<std::string> busAddress = SessionBusAddress()) {
        session.emplace(*busAddress, DesktopId());
    }
    if (session && session->State() == SessionInstanceState::AnotherCopyRuns) {
        session->ActivateFirstCopy(StartupContextFromEnvironment());
        return EXIT_SUCCESS;
    }
    std::optional<CSingleInstanceGuard> guard;
    if (!session || session->State() == SessionInstanceState::BusUnavailable) {
        guard.emplace(kSingleInstanceName);
        if (guard->AnotherCopyRuns()) {
            return EXIT_SUCCESS;
        }
    }
    return RunDialog(session && session->State() == SessionInstanceState::FirstCopy ? &*session : nullptr);
}

int CPondermillApp::RunDialog(CSessionInstance* session)
{
    LendRuntimeFolderToQt();
    const WindowSystemChoice windowSystem =
        ChooseWindowSystem(std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"),
                           WaylandPluginInstalled());
    if (!windowSystem.problem.empty()) {
        ReportNoWindow(windowSystem.problem);
        return EXIT_FAILURE;
    }
    setenv("QT_QPA_PLATFORM", windowSystem.platforms.c_str(), 1);

    auto platformFailureReport = std::make_optional<CPlatformFailureReport>(windowSystem.tried);
    QApplication application(m_argc, m_argv);
    platformFailureReport.reset();
    // Lets the desktop match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(DesktopId());

    CPondermillDlg dialog;
    dialog.winId();
    x11::AskForCaptionWithoutButtons(dialog.windowHandle());
    CentreOnScreen(dialog);
    // Another X client may destroy the window outright, or cut the program's connection;
    // the program then ends as if closed.
    x11::CWindowDestroyedFilter windowDestroyed(dialog.winId(), [&dialog] { dialog.done(QDialog::Rejected); });
    application.installNativeEventFilter(&windowDestroyed);
    const x11::CLostConnectionEndsAsClosing lostConnection;
    if (session != nullptr) {
        QObject::connect(session, &CSessionInstance::ActivationRequested, &dialog,
                         [&dialog](const QVariantMap& platformData) { BringToFront(dialog, platformData); });
    }
    dialog.exec();
    return EXIT_SUCCESS;
}
