#include "application.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "run_window.h"
#include "session_instance.h"
#include "single_instance.h"

using namespace pondermill;

namespace {

// The lock's name where there is no session bus.
constexpr char kSingleInstanceName[] = "RANDOM_PONDERMILL_SIMPLIFIED_ISH!!!!";

// The session bus's service file starts the program with this, so that it knows a
// launcher's call is on its way. $DBUS_STARTER_ADDRESS cannot tell that: a program the bus
// started may pass it on to a shell, and to every program started from there.
constexpr std::string_view kStartedByBusFlag = "--dbus-activated";

// Takes flag out of argv, where Qt would read it as a file name, and tells whether it was
// there.
bool TakeFlag(int& argc, char** argv, std::string_view flag)
{
    char** const end = argv + argc;
    char** const kept = std::remove_if(argv + 1, end, [flag](const char* argument) { return argument == flag; });
    const bool taken = kept != end;
    argc = static_cast<int>(kept - argv);
    argv[argc] = nullptr;
    return taken;
}

}  // namespace

CPondermillApp::CPondermillApp(int& argc, char** argv) : m_argc(argc), m_argv(argv) {}

int CPondermillApp::InitInstance()
{
    // Both guards are checked before there is a Qt application object, so a later copy ends
    // without touching the display. Whichever is taken is held until the process ends, just
    // after the dialog.
    const QVariantMap launch = TakeStartupContextFromEnvironment();
    const bool startedByBus = TakeFlag(m_argc, m_argv, kStartedByBusFlag);
    const std::optional<std::string> busAddress = SessionBusAddress();
    std::optional<CSessionInstance> session;
    if (busAddress) {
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
    return RunWindow(m_argc, m_argv, busAddress,
                     session && session->State() == SessionInstanceState::FirstCopy ? &*session : nullptr, launch,
                     startedByBus);
}
