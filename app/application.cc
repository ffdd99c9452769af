#include "application.h"

#include <QApplication>
#include <cstdlib>

#include "main_dialog.h"
#include "single_instance.h"

namespace {

constexpr char kSingleInstanceName[] = "RANDOM_PONDERMILL_SIMPLIFIED_ISH!!!!";

}  // namespace

CPondermillApp::CPondermillApp(int& argc, char** argv) : m_argc(argc), m_argv(argv) {}

int CPondermillApp::InitInstance()
{
    // Checked before Qt starts, so a second copy ends without touching the display. The
    // lock is held until this function returns, just after the dialog has gone.
    const pondermill::CSingleInstanceGuard guard(kSingleInstanceName);
    if (guard.AnotherCopyRuns()) {
        return EXIT_SUCCESS;
    }

    QApplication application(m_argc, m_argv);
    // Lets the desktop match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(PONDERMILL_APP_ID));
    CPondermillDlg dialog;
    dialog.exec();
    return EXIT_SUCCESS;
}
