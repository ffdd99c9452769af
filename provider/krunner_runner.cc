#include "krunner_runner.h"

#include <QDBusMetaType>
#include <optional>

#include "result_query.h"
#include "search_service.h"

namespace pondermill {

namespace {

// KRunner's match types and the relevance it sorts by: the program's name asked for the
// program's saying is an exact match; a saying that holds the words, a possible one.
constexpr int kExactMatch = 100;
constexpr int kPossibleMatch = 20;
constexpr double kExactRelevance = 1.0;
constexpr double kPossibleRelevance = 0.7;

}  // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const RunnerMatch& match)
{
    argument.beginStructure();
    argument << match.id << match.text << match.iconName << match.type << match.relevance << match.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, RunnerMatch& match)
{
    argument.beginStructure();
    argument >> match.id >> match.text >> match.iconName >> match.type >> match.relevance >> match.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const RunnerAction& action)
{
    argument.beginStructure();
    argument << action.id << action.text << action.iconName;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, RunnerAction& action)
{
    argument.beginStructure();
    argument >> action.id >> action.text >> action.iconName;
    argument.endStructure();
    return argument;
}

void CKRunnerRunner::RegisterTypes()
{
    qDBusRegisterMetaType<RunnerMatch>();
    qDBusRegisterMetaType<QList<RunnerMatch>>();
    qDBusRegisterMetaType<RunnerAction>();
    qDBusRegisterMetaType<QList<RunnerAction>>();
}

CKRunnerRunner::CKRunnerRunner(CSearchService* service) : QDBusAbstractAdaptor(service), m_service(service) {}

QList<RunnerAction> CKRunnerRunner::Actions() { return {}; }

QList<RunnerMatch> CKRunnerRunner::Match(const QString& query)
{
    QList<RunnerMatch> matches;
    for (const QString& id : m_service->ResultIds({query})) {
        if (const std::optional<ResultMeta> meta = m_service->Meta(id)) {
            const bool exact = meta->kind == ResultKind::SayingNow;
            matches.append({meta->id,
                            meta->saying,
                            QStringLiteral(PONDERMILL_APP_ID),
                            exact ? kExactMatch : kPossibleMatch,
                            exact ? kExactRelevance : kPossibleRelevance,
                            {{QStringLiteral("subtext"), meta->description}}});
        }
    }
    return matches;
}

void CKRunnerRunner::Run(const QString& matchId, const QString&) { m_service->OpenResult(matchId); }

QVariantMap CKRunnerRunner::Config() { return {{QStringLiteral("MinLetterCount"), static_cast<int>(kShortestSearch)}}; }

}  // namespace pondermill
