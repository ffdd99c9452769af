#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "full_lists.h"

namespace pondermill {

// What every first saying keeps within: a longest length, and the bytes of the templates'
// fragments, the vocabulary, the articles and the closing period, in either ASCII case. A
// text longer, or with a byte outside them, is in no saying: no search is needed to tell.
class CSayingLimits {
public:
    explicit CSayingLimits(const CFullLists& lists);

    // The longest that a first saying can be, with its period.
    std::size_t LongestSaying() const { return m_longestSaying; }

    // Where in text the first byte is that no saying holds in either case; none if each
    // may occur.
    std::optional<std::size_t> ByteNoSayingHolds(std::string_view text) const;

private:
    void Allow(std::string_view text);

    std::size_t m_longestSaying = 0;
    std::array<bool, 256> m_held = {};  // by lowered byte
};

// Whether each template's bodies can reach the length limit, and so give way to a canned
// saying, judged by the longest text each step can append.
std::array<bool, kTemplateCount> TemplatesThatMayRunLong(const CFullLists& lists);

}  // namespace pondermill
