#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "gnome_search_provider.h"
#include "krunner_runner.h"
#include "saying_results.h"
#include "search_service.h"
#include "session_instance.h"
#include "window_opener.h"

using namespace pondermill;

namespace {

constexpr int kExitTrouble = 2;
constexpr char kBusName[] = PONDERMILL_APP_ID ".SearchProvider";

// The desktops ask as the user types: long enough to stay for the next word, short enough
// that it is gone soon after.
constexpr std::chrono::seconds kIdleTime(10);

int Fail(const char* problem)
{
    std::fprintf(stderr, "pondermill-search-provider: %s\n", problem);
    return kExitTrouble;
}

}  // namespace

// Answers the desktop's searches on the session bus, which starts it; it takes no arguments,
// opens no display and ends once no call has come for a while.
int main(int argc, char* argv[])
{
    if (argc > 1) {
        return Fail("takes no arguments: the session bus starts it");
    }
    QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return Fail("cannot reach the session bus");
    }
    CGnomeSearchProvider::RegisterTypes();
    CKRunnerRunner::RegisterTypes();
    const CSayingResults results;
    const CWindowOpener window(bus);
    CSearchService service(results, window);
    new CGnomeSearchProvider(&service);
    new CKRunnerRunner(&service);
    // Served before the name is taken, so that no call to the new owner finds nothing there.
    if (!bus.registerObject(ObjectPathOf(QLatin1String(kBusName)), &service, QDBusConnection::ExportAdaptors)) {
        return Fail("cannot serve its object on the session bus");
    }
    if (bus.interface()->registerService(QLatin1String(kBusName), QDBusConnectionInterface::DontQueueService).value() !=
        QDBusConnectionInterface::ServiceRegistered) {
        return Fail("another copy answers the desktop's searches");
    }

    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(kIdleTime);
    QObject::connect(&idle, &QTimer::timeout, &application, &QCoreApplication::quit);
    QObject::connect(&service, &CSearchService::Called, &idle, qOverload<>(&QTimer::start));
    idle.start();
    return QCoreApplication::exec();
}
