#pragma once

#include <QDBusAbstractAdaptor>
#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace pondermill {

class CSearchService;

// GNOME Shell's search provider interface over the search service. Activating a result
// opens the window at its saying, as GNOME's own programs open at the item a result names;
// the shell itself copies the saying to the clipboard, as the meta's "clipboardText". The
// results carry no icon of their own: the shell shows the program's beside them.
class CGnomeSearchProvider : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.SearchProvider2")

public:
    // Registers the metas' type with Qt's D-Bus; before the first provider is exported.
    static void RegisterTypes();

    explicit CGnomeSearchProvider(CSearchService* service);

public slots:
    QStringList GetInitialResultSet(const QStringList& terms);
    // Each answer is found anew: cheaper than narrowing down the previous one.
    QStringList GetSubsearchResultSet(const QStringList& previousResults, const QStringList& terms);
    QList<QVariantMap> GetResultMetas(const QStringList& identifiers);
    void ActivateResult(const QString& identifier, const QStringList& terms, uint timestamp);
    void LaunchSearch(const QStringList& terms, uint timestamp);

private:
    CSearchService* m_service;
};

}  // namespace pondermill
