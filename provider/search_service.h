#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "saying_results.h"
#include "window_opener.h"

namespace pondermill {

// What a desktop shows of a result: the saying, and when a window opened with it.
struct ResultMeta {
    QString id;
    ResultKind kind = ResultKind::SayingNow;
    QString saying;
    QString description;
};

// The desktops' searches answered, in Qt's terms, for the interfaces that GNOME Shell and
// KRunner call: each interface's adaptor is a thin layer over this object. The clock is
// read here, as each call comes.
class CSearchService : public QObject {
    Q_OBJECT

public:
    CSearchService(const CSayingResults& results, const CWindowOpener& window);

    // The ids of the results for terms (at most one).
    QStringList ResultIds(const QStringList& terms);
    // The result that id names; none for an id that names none.
    std::optional<ResultMeta> Meta(const QString& id);
    // Opens the window at the result id names; nothing for an id that names none.
    void OpenResult(const QString& id);
    // Opens the window as it is.
    void OpenWindow();

signals:
    // Each call from a desktop, so that the provider ends only once none came for a while.
    void Called();

private:
    const CSayingResults& m_results;
    const CWindowOpener& m_window;
};

}  // namespace pondermill
