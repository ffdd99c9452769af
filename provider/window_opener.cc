#include "window_opener.h"

#include <QDBusMessage>
#include <QDBusVariant>

#include "session_instance.h"

namespace pondermill {

namespace {

const QString kApplicationInterface = QStringLiteral("org.freedesktop.Application");

QDBusMessage ApplicationCall(const QString& method)
{
    const QString appId = QStringLiteral(PONDERMILL_APP_ID);
    return QDBusMessage::createMethodCall(appId, ObjectPathOf(appId), kApplicationInterface, method);
}

}  // namespace

void CWindowOpener::StartAt(std::uint32_t second) const
{
    QDBusMessage call = ApplicationCall(QStringLiteral("ActivateAction"));
    call << QStringLiteral("start-at") << QVariantList{QVariant::fromValue(QDBusVariant(quint32{second}))}
         << QVariantMap();
    m_bus.send(call);
}

void CWindowOpener::Open() const
{
    QDBusMessage call = ApplicationCall(QStringLiteral("Activate"));
    call << QVariantMap();
    m_bus.send(call);
}

}  // namespace pondermill
