#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pondermill {

// What a desktop's search asks of Pondermill.
enum class QueryKind {
    Nothing,    // empty, too short, or longer than any saying
    SayingNow,  // the program's name or "sayings", or a beginning of one of them
    FindText,   // a text that a saying of the week ahead is to contain
};

// Fewer characters than this are in nearly every saying: no search is made for them.
inline constexpr std::size_t kShortestSearch = 2;

struct Query {
    QueryKind kind = QueryKind::Nothing;
    std::string text;  // for FindText
};

// Reads terms, as GNOME Shell splits the user's words or as KRunner hands over the whole
// line: their words, split at ASCII white space and joined by one space, so that both
// desktops ask the same of the same words. A text longer than longestText asks for Nothing,
// found without reading further: the terms are untrusted and may be of any length.
Query ReadQuery(const std::vector<std::string>& terms, std::size_t longestText);

}  // namespace pondermill
