#include "application.h"

#include <cstdlib>
#include <optional>

#include "run_window.h"
#include "session_instance.h"
#include "single_instance.h"

using namespace pondermill;

namespace {

// The lock's name where there is no session bus.
constexpr char kSingleInstanceName[] = "RANDOM_PONDERMILL_SIMPLIFIED_ISH!!!!";

}  // namespace

CPondermillApp::CPondermillApp(int& argc, char** argv) : m_argc(argc), m_argv(argv) {}

int CPondermillApp::InitInstance()
{
    // Both guards are checked before there is a Qt application object, so a later copy ends
    // without touching the display. Whichever is taken is held until the process ends, just
    // after the dialog.
    const QVariantMap launch = TakeStartupContextFromEnvironment();
    std::optional<CSessionInstance> session;
    if (const std::optional<std::string> busAddress = SessionBusAddress()) {
        session.emplace(*busAddress, QStringLiteral(PONDERMILL_APP_ID));
    }
    if (session && session->State() == SessionInstanceState::AnotherCopyRuns) {
        session->ActivateFirstCopy(launch);
        return EXIT_SUCCESS;
    }
    std::optional<CSingleInstanceGuard> guard;
    if (!session || session->State() == SessionInstanceState::BusUnavailable) {
        guard.emplace(kSingleInstanceName);
        if (guard->AnotherCopyRuns()) {
            return EXIT_SUCCESS;
        }
    }
    return RunWindow(m_argc, m_argv,
                     session && session->State() == SessionInstanceState::FirstCopy ? &*session : nullptr, launch);
}
