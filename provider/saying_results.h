#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "calendar_search.h"
#include "result_query.h"

namespace pondermill {

enum class ResultKind {
    SayingNow,    // the saying a window opened in the second of the search shows first
    FoundSaying,  // the next second whose window opens with a saying holding the text
};

// A result stands for a second: the saying is the first that a window opened then shows.
struct SayingResult {
    ResultKind kind = ResultKind::SayingNow;
    std::uint32_t second = 0;

    bool operator==(const SayingResult&) const = default;
};

// How far ahead a search looks: the week ahead is what a user plans by, and it bounds the
// work of each answer.
inline constexpr std::int64_t kSearchAheadSeconds = 7 * 86'400;

// The results of the desktop's searches, found with the calendar search that
// pondermill-say --find uses.
class CSayingResults {
public:
    // The longest text a query may search for: no saying holds a longer one.
    std::size_t LongestText() const { return m_search.Limits().LongestSaying(); }

    // The result for query asked at second now (seconds since 1970 UTC), if there is one:
    // for FindText, the first second from now on, within kSearchAheadSeconds, whose first
    // saying contains the text, ASCII case ignored. None when now is outside the clock.
    std::optional<SayingResult> ResultFor(const Query& query, std::int64_t now) const;

    // The first saying of a window opened at second.
    std::string SayingAt(std::uint32_t second) const;

private:
    CCalendarSearch m_search;
};

}  // namespace pondermill
