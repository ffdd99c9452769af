#include "session_instance.h"

#include <sys/stat.h>

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "percent_escape.h"

namespace pondermill {

namespace {

constexpr char kConnectionName[] = "pondermill-session-instance";
constexpr char kApplicationInterface[] = "org.freedesktop.Application";
constexpr char kStartAtAction[] = "start-at";

// D-Bus's integer types: gapplication and gdbus send a number typed in as a 32-bit signed
// one, and any of them may carry a second.
constexpr std::array kIntegerTypes = {QMetaType::UChar, QMetaType::Short,    QMetaType::UShort,   QMetaType::Int,
                                      QMetaType::UInt,  QMetaType::LongLong, QMetaType::ULongLong};

// A second of the clock; none for a parameter of another type, or a number outside the clock.
std::optional<std::uint32_t> SecondOf(const QVariant& parameter)
{
    // Qt hands each of the "av" on unwrapped no further than to its D-Bus variant.
    const QVariant value = parameter.metaType() == QMetaType::fromType<QDBusVariant>()
                               ? parameter.value<QDBusVariant>().variant()
                               : parameter;
    if (std::find(kIntegerTypes.begin(), kIntegerTypes.end(), value.typeId()) == kIntegerTypes.end()) {
        return std::nullopt;
    }
    // In decimal, where a sign or a number beyond 32 bits is refused alike.
    const QByteArray digits = value.toString().toLatin1();
    std::uint32_t second = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), second);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return second;
}

}  // namespace

// Serves org.freedesktop.Application for the first copy: Activate, and the one action,
// "start-at" with a second, by which the desktop's search opens the window at a saying.
// The program opens no files.
class CApplicationAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
    Q_CLASSINFO("D-Bus Introspection",
                "<interface name=\"org.freedesktop.Application\">"
                "<method name=\"Activate\"><arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/></method>"
                "<method name=\"ActivateAction\"><arg type=\"s\" name=\"action_name\" direction=\"in\"/>"
                "<arg type=\"av\" name=\"parameter\" direction=\"in\"/>"
                "<arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/></method>"
                "</interface>")

public:
    explicit CApplicationAdaptor(CSessionInstance* instance) : QDBusAbstractAdaptor(instance), m_instance(instance) {}

public slots:
    void Activate(const QVariantMap& platformData) { emit m_instance->ActivationRequested(platformData); }

    // An action the program does not have, or a second that is not one, is let go, as
    // GLib's programs do.
    void ActivateAction(const QString& name, const QVariantList& parameter, const QVariantMap& platformData)
    {
        if (name != QLatin1String(kStartAtAction) || parameter.size() != 1) {
            return;
        }
        if (const std::optional<std::uint32_t> second = SecondOf(parameter.front())) {
            emit m_instance->StartAtRequested(*second);
            emit m_instance->ActivationRequested(platformData);
        }
    }

private:
    CSessionInstance* m_instance;
};

std::optional<std::string> SessionBusAddress(const char* busAddress, const char* runtimeDir)
{
    if (busAddress != nullptr && busAddress[0] != '\0') {
        return busAddress;
    }
    if (runtimeDir == nullptr || runtimeDir[0] != '/') {
        return std::nullopt;
    }
    const std::string socketPath = std::string(runtimeDir) + "/bus";
    struct stat status {};
    if (stat(socketPath.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode)) {
        return std::nullopt;
    }
    // Bytes outside the set that address values may hold plainly are escaped.
    return "unix:path=" +
           PercentEscaped(socketPath, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_/.\\*");
}

std::optional<std::string> SessionBusAddress()
{
    return SessionBusAddress(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"));
}

QString ObjectPathOf(const QString& desktopId)
{
    return QLatin1Char('/') +
           QString(desktopId).replace(QLatin1Char('.'), QLatin1Char('/')).replace(QLatin1Char('-'), QLatin1Char('_'));
}

QVariantMap TakeStartupContextFromEnvironment()
{
    QVariantMap platformData;
    for (const auto& [variable, key] : {std::pair{"DESKTOP_STARTUP_ID", "desktop-startup-id"},
                                        std::pair{"XDG_ACTIVATION_TOKEN", "activation-token"}}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty()) {
            platformData.insert(QLatin1String(key), value);
        }
        qunsetenv(variable);
    }
    return platformData;
}

CSessionInstance::CSessionInstance(const std::string& busAddress, const QString& desktopId) : m_desktopId(desktopId)
{
    QDBusConnection connection =
        QDBusConnection::connectToBus(QString::fromStdString(busAddress), QString::fromLatin1(kConnectionName));
    if (!connection.isConnected()) {
        return;
    }
    // Served before the name is taken, so that no call to the new owner finds nothing there.
    new CApplicationAdaptor(this);
    if (!connection.registerObject(ObjectPathOf(desktopId), this, QDBusConnection::ExportAdaptors)) {
        return;
    }
    // Not queued, the bus answers at once: the name is ours, or another owner has it.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        connection.interface()->registerService(desktopId, QDBusConnectionInterface::DontQueueService);
    if (!reply.isValid()) {
        return;
    }
    m_state = reply.value() == QDBusConnectionInterface::ServiceRegistered ? SessionInstanceState::FirstCopy
                                                                           : SessionInstanceState::AnotherCopyRuns;
}

CSessionInstance::~CSessionInstance() { QDBusConnection::disconnectFromBus(QString::fromLatin1(kConnectionName)); }

void CSessionInstance::ActivateFirstCopy(const QVariantMap& platformData) const
{
    QDBusMessage activate = QDBusMessage::createMethodCall(
        m_desktopId, ObjectPathOf(m_desktopId), QString::fromLatin1(kApplicationInterface), QStringLiteral("Activate"));
    activate << platformData;
    activate.setAutoStartService(false);
    // Sent without waiting for the first copy's answer, which a copy still starting gives
    // only once its window runs. The bus handles one connection's messages in order: once
    // it has answered who owns the name, it has queued the call for that owner, which
    // reads it when it can.
    QDBusConnection connection(QString::fromLatin1(kConnectionName));
    connection.send(activate);
    connection.interface()->serviceOwner(m_desktopId);
}

}  // namespace pondermill

#include "session_instance.moc"
