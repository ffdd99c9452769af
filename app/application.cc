#include "application.h"

#include <cstdlib>
#include <optional>

#include "session_instance.h"
#include "single_instance.h"
#include "window_module.h"

using namespace pondermill;

namespace {

// The lock's name where there is no session bus.
constexpr char kSingleInstanceName[] = "RANDOM_PONDERMILL_SIMPLIFIED_ISH!!!!";

}  // namespace

CPondermillApp::CPondermillApp(int& argc, char** argv) : m_argc(argc), m_argv(argv) {}

int CPondermillApp::InitInstance()
{
    // Both guards are checked before the window module and Qt's GUI are loaded, so a later
    // copy ends without either, and without touching the display. Whichever is taken is held
    // until this function returns, just after the dialog.
    std::optional<CSessionInstance> session;
    if (const std::optional<std::string> busAddress = SessionBusAddress()) {
        session.emplace(*busAddress, QStringLiteral(PONDERMILL_APP_ID));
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
    // A later launch that the session's first copy hears of brings the dialog to the front.
    const ActivationSubscription subscribe = [&session](QObject* context,
                                                        std::function<void(const QVariantMap&)> onActivation) {
        if (session && session->State() == SessionInstanceState::FirstCopy) {
            QObject::connect(&*session, &CSessionInstance::ActivationRequested, context, std::move(onActivation));
        }
    };
    return RunWindowModule(m_argc, m_argv, subscribe);
}
