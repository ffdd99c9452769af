#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace pondermill {

class CSearchService;

// A match as KRunner reads it: (sssida{sv}).
struct RunnerMatch {
    QString id;
    QString text;
    QString iconName;
    int type = 0;  // KRunner's match types: 100 exact, 20 possible
    double relevance = 0;
    QVariantMap properties;  // "subtext": the line under the text
};

// An action KRunner may offer on a match: (sss). The runner offers none beyond running it.
struct RunnerAction {
    QString id;
    QString text;
    QString iconName;
};

QDBusArgument& operator<<(QDBusArgument& argument, const RunnerMatch& match);
const QDBusArgument& operator>>(const QDBusArgument& argument, RunnerMatch& match);
QDBusArgument& operator<<(QDBusArgument& argument, const RunnerAction& action);
const QDBusArgument& operator>>(const QDBusArgument& argument, RunnerAction& action);

// KRunner's D-Bus runner interface over the search service, with the same results as
// GNOME's: running a match opens the window at its saying.
class CKRunnerRunner : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.krunner1")

public:
    // Registers the types above with Qt's D-Bus; before the first runner is exported.
    static void RegisterTypes();

    explicit CKRunnerRunner(CSearchService* service);

public slots:
    QList<RunnerAction> Actions();
    QList<RunnerMatch> Match(const QString& query);
    void Run(const QString& matchId, const QString& actionId);
    // Asked once by KRunner: it need not call for fewer letters than a search takes.
    QVariantMap Config();

private:
    CSearchService* m_service;
};

}  // namespace pondermill

Q_DECLARE_METATYPE(pondermill::RunnerMatch)
Q_DECLARE_METATYPE(pondermill::RunnerAction)
