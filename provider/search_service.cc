#include "search_service.h"

#include <ctime>
#include <string>
#include <vector>

#include "result_description.h"
#include "result_id.h"

namespace pondermill {

namespace {

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace

CSearchService::CSearchService(const CSayingResults& results, const CWindowOpener& window)
    : m_results(results), m_window(window)
{
}

QStringList CSearchService::ResultIds(const QStringList& terms)
{
    emit Called();
    std::vector<std::string> utf8Terms;
    utf8Terms.reserve(static_cast<std::size_t>(terms.size()));
    for (const QString& term : terms) {
        // Not even converted: longer than any saying in UTF-16, it is longer in UTF-8.
        if (static_cast<std::size_t>(term.size()) > m_results.LongestText()) {
            return {};
        }
        utf8Terms.push_back(term.toStdString());
    }
    const std::optional<SayingResult> result =
        m_results.ResultFor(ReadQuery(utf8Terms, m_results.LongestText()), Now());
    if (!result) {
        return {};
    }
    return {QString::fromStdString(ResultId(*result))};
}

std::optional<ResultMeta> CSearchService::Meta(const QString& id)
{
    emit Called();
    const std::optional<SayingResult> result = ParseResultId(id.toStdString());
    if (!result) {
        return std::nullopt;
    }
    // Sayings are ASCII, as the dialog shows them.
    return ResultMeta{id, result->kind, QString::fromStdString(m_results.SayingAt(result->second)),
                      QString::fromStdString(DescribeResult(*result, Now()))};
}

void CSearchService::OpenResult(const QString& id)
{
    emit Called();
    if (const std::optional<SayingResult> result = ParseResultId(id.toStdString())) {
        m_window.StartAt(result->second);
    }
}

void CSearchService::OpenWindow()
{
    emit Called();
    m_window.Open();
}

}  // namespace pondermill
