#include "quoted_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace pondermill {

namespace {

// Longer text is cut there, so that a message stays readable.
constexpr std::size_t kLongestQuoted = 60;

// The length of the well-formed UTF-8 sequence at the start of text that encodes a
// character other than a control character or a line or paragraph separator (U+2028,
// U+2029: they end a line in terminals and viewers as a newline does); 0 if there is none.
std::size_t PrintableSequenceLength(std::string_view text)
{
    const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead >= 0x20 && lead < 0x7f) {
        return 1;
    }
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        codePoint = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        codePoint = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0u) != 0x80u) {
            return 0;
        }
        codePoint = codePoint << 6 | (byte(i) & 0x3fu);
    }
    constexpr std::uint32_t kShortestForLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool overlong = codePoint < kShortestForLength[length];
    const bool surrogate = codePoint >= 0xd800 && codePoint <= 0xdfff;
    const bool c1Control = codePoint <= 0x9f;
    const bool separator = codePoint == 0x2028 || codePoint == 0x2029;
    if (overlong || surrogate || c1Control || separator || codePoint > 0x10ffff) {
        return 0;
    }
    return length;
}

void AppendEscaped(unsigned char byte, std::string& quoted)
{
    switch (byte) {
    case '\n':
        quoted += "\\n";
        return;
    case '\t':
        quoted += "\\t";
        return;
    case '\r':
        quoted += "\\r";
        return;
    default:
        constexpr char kHexDigits[] = "0123456789abcdef";
        quoted += "\\x";
        quoted += kHexDigits[byte >> 4];
        quoted += kHexDigits[byte & 0x0fu];
    }
}

}  // namespace

std::string Quoted(std::string_view text)
{
    std::string quoted = "'";
    for (std::size_t characters = 0; !text.empty(); ++characters) {
        if (characters == kLongestQuoted) {
            quoted += "...";
            break;
        }
        if (text.front() == '\\') {
            quoted += "\\\\";
            text.remove_prefix(1);
            continue;
        }
        const std::size_t length = PrintableSequenceLength(text);
        if (length == 0) {
            AppendEscaped(static_cast<unsigned char>(text.front()), quoted);
            text.remove_prefix(1);
        } else {
            quoted.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    quoted += "'";
    return quoted;
}

std::string QuotedCharacterAt(std::string_view text, std::size_t position)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t length = std::max<std::size_t>(PrintableSequenceLength(text.substr(start)), 1);
        if (start + length > position) {
            return Quoted(text.substr(start, length));
        }
        start += length;
    }
}

}  // namespace pondermill
