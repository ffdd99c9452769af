#include "session_instance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "scoped_environment_variable.h"

using pondermill::CSessionInstance;
using pondermill::SessionInstanceState;

namespace {

// A desktop id of the tests' own, so they never meet a running Pondermill.
const QString kDesktopId = QStringLiteral("org.pondermill.SessionInstanceTest");

// Run with this argument, the test program is a later copy: it asks for the name, activates
// the first copy when that runs, and exits with the state it found.
constexpr char kLaterCopyArgument[] = "--later-copy";

int RunAsLaterCopy(const std::string& busAddress)
{
    const CSessionInstance instance(busAddress, kDesktopId);
    if (instance.State() == SessionInstanceState::AnotherCopyRuns) {
        instance.ActivateFirstCopy(pondermill::TakeStartupContextFromEnvironment());
    }
    return static_cast<int>(instance.State());
}

}  // namespace

class SessionInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void busAddressComesFromTheEnvironmentOrTheRuntimeFolder();
    void objectPathFollowsTheDesktopId_data();
    void objectPathFollowsTheDesktopId();
    void startupContextIsTakenFromTheLaunchersVariables_data();
    void startupContextIsTakenFromTheLaunchersVariables();

    void firstCopyOwnsTheNameAndServesTheApplicationInterface();
    void startAtActionStartsTheSayingsAtItsSecond_data();
    void startAtActionStartsTheSayingsAtItsSecond();
    void laterCopyActivatesTheFirstWithItsStartupContext_data();
    void laterCopyActivatesTheFirstWithItsStartupContext();
    void nameIsFreeOnceTheFirstCopyHasGone();
    void unreachableBusLeavesTheChoiceToTheFallback();

private:
    // Starts a later copy with the extra environment and gives its exit status.
    int LaterCopy(const QStringList& environment = {});

    QProcess m_bus;
    std::string m_busAddress;
};

void SessionInstanceTest::initTestCase()
{
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    QVERIFY2(m_bus.waitForStarted(), "dbus-daemon did not start");
    QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 20000);
    m_busAddress = m_bus.readLine().trimmed().toStdString();
    QVERIFY(!m_busAddress.empty());
}

void SessionInstanceTest::cleanupTestCase()
{
    m_bus.terminate();
    m_bus.waitForFinished();
}

int SessionInstanceTest::LaterCopy(const QStringList& environment)
{
    QProcess copy;
    QProcessEnvironment processEnvironment = QProcessEnvironment::systemEnvironment();
    processEnvironment.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
    processEnvironment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    for (const QString& variable : environment) {
        processEnvironment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    }
    copy.setProcessEnvironment(processEnvironment);
    copy.setProcessChannelMode(QProcess::ForwardedChannels);
    copy.start(QCoreApplication::applicationFilePath(),
               {QString::fromLatin1(kLaterCopyArgument), QString::fromStdString(m_busAddress)});
    // No event loop runs meanwhile, so a first copy here answers nothing, as one still
    // starting: the later copy ends without its answer.
    copy.waitForFinished(20000);
    return copy.state() == QProcess::NotRunning && copy.exitStatus() == QProcess::NormalExit ? copy.exitCode() : -1;
}

void SessionInstanceTest::busAddressComesFromTheEnvironmentOrTheRuntimeFolder()
{
    QTemporaryDir runtimeDir;
    QVERIFY(runtimeDir.isValid());
    const std::string runtimePath = runtimeDir.path().toStdString();
    QCOMPARE(pondermill::SessionBusAddress("unix:path=/run/bus", runtimePath.c_str()), "unix:path=/run/bus");
    QCOMPARE(pondermill::SessionBusAddress(nullptr, runtimePath.c_str()), std::nullopt);
    QCOMPARE(pondermill::SessionBusAddress("", nullptr), std::nullopt);

    // The runtime folder's socket, its path escaped as addresses need.
    QProcess socketBus;
    const QString socketPath = runtimeDir.path() + QStringLiteral("/bus");
    socketBus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                    QStringLiteral("--address=unix:path=") + socketPath});
    QVERIFY(socketBus.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(socketPath).exists(), 20000);
    const std::optional<std::string> address = pondermill::SessionBusAddress("", runtimePath.c_str());
    socketBus.terminate();
    socketBus.waitForFinished();
    QVERIFY(address.has_value());
    QVERIFY2(address->starts_with("unix:path=/"), address->c_str());
    QCOMPARE(QByteArray::fromPercentEncoding(QByteArray::fromStdString(address->substr(10))), socketPath.toUtf8());
    QCOMPARE(pondermill::SessionBusAddress("", "relative/folder"), std::nullopt);
}

void SessionInstanceTest::objectPathFollowsTheDesktopId_data()
{
    QTest::addColumn<QString>("desktopId");
    QTest::addColumn<QString>("objectPath");
    QTest::newRow("ours") << "org.pondermill.Pondermill"
                          << "/org/pondermill/Pondermill";
    QTest::newRow("dash") << "org.example.my-app"
                          << "/org/example/my_app";
}

void SessionInstanceTest::objectPathFollowsTheDesktopId()
{
    QFETCH(QString, desktopId);
    QFETCH(QString, objectPath);
    QCOMPARE(pondermill::ObjectPathOf(desktopId), objectPath);
}

void SessionInstanceTest::startupContextIsTakenFromTheLaunchersVariables_data()
{
    QTest::addColumn<QByteArray>("startupId");
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QVariantMap>("expected");
    QTest::newRow("neither") << QByteArray() << QByteArray() << QVariantMap();
    QTest::newRow("X11") << QByteArray("launch_TIME42") << QByteArray()
                         << QVariantMap{{QStringLiteral("desktop-startup-id"), QStringLiteral("launch_TIME42")}};
    QTest::newRow("Wayland") << QByteArray() << QByteArray("token-1")
                             << QVariantMap{{QStringLiteral("activation-token"), QStringLiteral("token-1")}};
    QTest::newRow("both") << QByteArray("launch_TIME42") << QByteArray("token-1")
                          << QVariantMap{{QStringLiteral("desktop-startup-id"), QStringLiteral("launch_TIME42")},
                                         {QStringLiteral("activation-token"), QStringLiteral("token-1")}};
}

void SessionInstanceTest::startupContextIsTakenFromTheLaunchersVariables()
{
    QFETCH(QByteArray, startupId);
    QFETCH(QByteArray, token);
    QFETCH(QVariantMap, expected);
    const pondermill::CScopedEnvironmentVariable startupIdVariable(
        "DESKTOP_STARTUP_ID", startupId.isNull() ? nullptr : startupId.constData());
    const pondermill::CScopedEnvironmentVariable tokenVariable("XDG_ACTIVATION_TOKEN",
                                                               token.isNull() ? nullptr : token.constData());
    QCOMPARE(pondermill::TakeStartupContextFromEnvironment(), expected);
    QVERIFY(!qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID"));
    QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
}

void SessionInstanceTest::firstCopyOwnsTheNameAndServesTheApplicationInterface()
{
    const CSessionInstance first(m_busAddress, kDesktopId);
    QCOMPARE(first.State(), SessionInstanceState::FirstCopy);

    // Asked by a desktop rather than a later copy of the program.
    QDBusConnection desktop =
        QDBusConnection::connectToBus(QString::fromStdString(m_busAddress), QStringLiteral("desktop"));
    QSignalSpy activations(&first, &CSessionInstance::ActivationRequested);
    QDBusMessage activate =
        QDBusMessage::createMethodCall(kDesktopId, QStringLiteral("/org/pondermill/SessionInstanceTest"),
                                       QStringLiteral("org.freedesktop.Application"), QStringLiteral("Activate"));
    activate << QVariantMap{};
    const QDBusPendingCall call = desktop.asyncCall(activate);
    QTRY_COMPARE(activations.count(), 1);
    QDBusMessage introspect = QDBusMessage::createMethodCall(
        kDesktopId, QStringLiteral("/org/pondermill/SessionInstanceTest"),
        QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    const QDBusPendingCall introspection = desktop.asyncCall(introspect);
    QTRY_VERIFY(introspection.isFinished());
    QVERIFY(introspection.reply().arguments().constFirst().toString().contains(
        QStringLiteral("<arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/>")));
    QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));
}

void SessionInstanceTest::startAtActionStartsTheSayingsAtItsSecond_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariantList>("parameter");
    QTest::addColumn<qlonglong>("second");  // -1: the call is let go
    const auto variant = [](const auto& value) { return QVariant::fromValue(QDBusVariant(value)); };
    const QString startAt = QStringLiteral("start-at");
    QTest::newRow("as the search provider sends it")
        << startAt << QVariantList{variant(quint32{1797588136})} << qlonglong{1797588136};
    QTest::newRow("typed to gapplication, a signed number")
        << startAt << QVariantList{variant(qint32{1797588136})} << qlonglong{1797588136};
    QTest::newRow("the clock's last second, 64 bits")
        << startAt << QVariantList{variant(qlonglong{4294967295})} << qlonglong{4294967295};
    QTest::newRow("before the clock") << startAt << QVariantList{variant(qint32{-1})} << qlonglong{-1};
    QTest::newRow("past the clock") << startAt << QVariantList{variant(qlonglong{4294967296})} << qlonglong{-1};
    QTest::newRow("a number as text") << startAt << QVariantList{variant(QStringLiteral("1797588136"))}
                                      << qlonglong{-1};
    QTest::newRow("no second") << startAt << QVariantList{} << qlonglong{-1};
    QTest::newRow("an action the program lacks")
        << QStringLiteral("quit") << QVariantList{variant(quint32{5})} << qlonglong{-1};
}

void SessionInstanceTest::startAtActionStartsTheSayingsAtItsSecond()
{
    QFETCH(QString, action);
    QFETCH(QVariantList, parameter);
    QFETCH(qlonglong, second);
    const CSessionInstance first(m_busAddress, kDesktopId);
    QCOMPARE(first.State(), SessionInstanceState::FirstCopy);
    QSignalSpy starts(&first, &CSessionInstance::StartAtRequested);
    QSignalSpy activations(&first, &CSessionInstance::ActivationRequested);

    QDBusConnection desktop =
        QDBusConnection::connectToBus(QString::fromStdString(m_busAddress), QStringLiteral("desktop"));
    QDBusMessage activate =
        QDBusMessage::createMethodCall(kDesktopId, QStringLiteral("/org/pondermill/SessionInstanceTest"),
                                       QStringLiteral("org.freedesktop.Application"), QStringLiteral("ActivateAction"));
    activate << action << parameter << QVariantMap{};
    const QDBusPendingCall call = desktop.asyncCall(activate);
    // Answered once the action was taken or let go.
    QTRY_VERIFY(call.isFinished());
    QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));

    if (second < 0) {
        QCOMPARE(starts.count(), 0);
        QCOMPARE(activations.count(), 0);
    } else {
        QCOMPARE(starts.count(), 1);
        QCOMPARE(starts.front().front().toLongLong(), second);
        QCOMPARE(activations.count(), 1);
    }
}

void SessionInstanceTest::laterCopyActivatesTheFirstWithItsStartupContext_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QVariantMap>("platformData");
    QTest::newRow("X11 launch") << QStringList{QStringLiteral("DESKTOP_STARTUP_ID=launcher-7_TIME1234")}
                                << QVariantMap{
                                       {QStringLiteral("desktop-startup-id"), QStringLiteral("launcher-7_TIME1234")}};
    QTest::newRow("Wayland launch") << QStringList{QStringLiteral("XDG_ACTIVATION_TOKEN=abc")}
                                    << QVariantMap{{QStringLiteral("activation-token"), QStringLiteral("abc")}};
    QTest::newRow("from a terminal") << QStringList{} << QVariantMap{};
}

void SessionInstanceTest::laterCopyActivatesTheFirstWithItsStartupContext()
{
    QFETCH(QStringList, environment);
    QFETCH(QVariantMap, platformData);
    const CSessionInstance first(m_busAddress, kDesktopId);
    QCOMPARE(first.State(), SessionInstanceState::FirstCopy);
    QSignalSpy activations(&first, &CSessionInstance::ActivationRequested);

    QCOMPARE(LaterCopy(environment), static_cast<int>(SessionInstanceState::AnotherCopyRuns));

    // The call waits on the bus for the first copy to listen.
    QTRY_COMPARE(activations.count(), 1);
    QCOMPARE(activations.front().front().toMap(), platformData);
    QCOMPARE(first.State(), SessionInstanceState::FirstCopy);
}

void SessionInstanceTest::nameIsFreeOnceTheFirstCopyHasGone()
{
    std::optional<CSessionInstance> first(std::in_place, m_busAddress, kDesktopId);
    QCOMPARE(first->State(), SessionInstanceState::FirstCopy);
    first.reset();

    QCOMPARE(LaterCopy(), static_cast<int>(SessionInstanceState::FirstCopy));
}

void SessionInstanceTest::unreachableBusLeavesTheChoiceToTheFallback()
{
    QTemporaryDir folder;
    const CSessionInstance instance("unix:path=" + folder.path().toStdString() + "/no-bus", kDesktopId);
    QCOMPARE(instance.State(), SessionInstanceState::BusUnavailable);
}

int main(int argc, char* argv[])
{
    if (argc == 3 && std::strcmp(argv[1], kLaterCopyArgument) == 0) {
        return RunAsLaterCopy(argv[2]);
    }
    QCoreApplication application(argc, argv);
    SessionInstanceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "session_instance_test.moc"
