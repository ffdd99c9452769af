#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pondermill {

// text with A-Z lowered, as a search compares texts.
std::string LoweredAscii(std::string_view text);

// Reads a saying character by character and tells whether it holds a text, ASCII case
// ignored. In state k the last k characters read are the text's first k; the last state
// means the text was read whole, and stays. A saying read in pieces reaches the same state
// as read at once, so a search can precompute what each piece does to every state.
class CTextAutomaton {
public:
    using State = std::uint8_t;
    // The longest text read, so that every state fits State.
    static constexpr std::size_t kLongestText = 254;

    // text: 1 to kLongestText characters.
    explicit CTextAutomaton(std::string_view text);

    std::size_t StateCount() const { return m_found + std::size_t{1}; }
    // The state of a reader that has read the text.
    State Found() const { return m_found; }

    State Next(State state, char c) const { return m_next[state * kBytes + static_cast<unsigned char>(c)]; }
    State Read(State state, std::string_view text) const;

private:
    static constexpr std::size_t kBytes = 256;

    State m_found;
    std::vector<State> m_next;  // a row of kBytes per state
};

}  // namespace pondermill
