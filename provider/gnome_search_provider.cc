#include "gnome_search_provider.h"

#include <QDBusMetaType>
#include <optional>

#include "search_service.h"

namespace pondermill {

void CGnomeSearchProvider::RegisterTypes() { qDBusRegisterMetaType<QList<QVariantMap>>(); }

CGnomeSearchProvider::CGnomeSearchProvider(CSearchService* service) : QDBusAbstractAdaptor(service), m_service(service)
{
}

QStringList CGnomeSearchProvider::GetInitialResultSet(const QStringList& terms) { return m_service->ResultIds(terms); }

QStringList CGnomeSearchProvider::GetSubsearchResultSet(const QStringList&, const QStringList& terms)
{
    return m_service->ResultIds(terms);
}

QList<QVariantMap> CGnomeSearchProvider::GetResultMetas(const QStringList& identifiers)
{
    QList<QVariantMap> metas;
    for (const QString& identifier : identifiers) {
        if (const std::optional<ResultMeta> meta = m_service->Meta(identifier)) {
            metas.append({{QStringLiteral("id"), meta->id},
                          {QStringLiteral("name"), meta->saying},
                          {QStringLiteral("description"), meta->description},
                          {QStringLiteral("clipboardText"), meta->saying}});
        }
    }
    return metas;
}

void CGnomeSearchProvider::ActivateResult(const QString& identifier, const QStringList&, uint)
{
    m_service->OpenResult(identifier);
}

void CGnomeSearchProvider::LaunchSearch(const QStringList&, uint) { m_service->OpenWindow(); }

}  // namespace pondermill
