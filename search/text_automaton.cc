#include "text_automaton.h"

#include <algorithm>
#include <stdexcept>

#include "text_helpers.h"

namespace pondermill {

std::string LoweredAscii(std::string_view text)
{
    std::string lowered;
    for (const char c : text) {
        lowered += ToLowerAscii(c);
    }
    return lowered;
}

CTextAutomaton::CTextAutomaton(std::string_view text) : m_found(static_cast<State>(text.size()))
{
    if (text.empty() || text.size() > kLongestText) {
        throw std::length_error("a text automaton reads texts of 1 to 254 characters");
    }
    const std::string lowered = LoweredAscii(text);
    m_next.assign(StateCount() * kBytes, 0);
    // A mismatch in state k goes on as the longest proper border of the text's first k
    // characters would: that border's state, fallback, was reached by the same characters.
    State fallback = 0;
    for (std::size_t state = 0; state < lowered.size(); ++state) {
        State* const row = &m_next[state * kBytes];
        if (state > 0) {
            const State* const fallbackRow = &m_next[fallback * kBytes];
            std::copy(fallbackRow, fallbackRow + kBytes, row);
            fallback = fallbackRow[static_cast<unsigned char>(lowered[state])];
        }
        row[static_cast<unsigned char>(lowered[state])] = static_cast<State>(state + 1);
    }
    std::fill(m_next.begin() + static_cast<std::ptrdiff_t>(m_found * kBytes), m_next.end(), m_found);
    for (std::size_t state = 0; state < StateCount(); ++state) {
        for (char upper = 'A'; upper <= 'Z'; ++upper) {
            m_next[state * kBytes + static_cast<unsigned char>(upper)] =
                Next(static_cast<State>(state), ToLowerAscii(upper));
        }
    }
}

CTextAutomaton::State CTextAutomaton::Read(State state, std::string_view text) const
{
    for (const char c : text) {
        state = Next(state, c);
    }
    return state;
}

}  // namespace pondermill
