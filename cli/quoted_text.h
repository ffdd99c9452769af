#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pondermill {

// Puts text from the command line into single quotes for a one-line message. Control
// characters (C0, DEL and C1), the line and paragraph separators (U+2028, U+2029), bytes
// that are not UTF-8 and backslashes are written as C escapes (\n, \t, \x1b, \\), so that
// a message stays one line and cannot drive the terminal it is shown on. Text longer than
// 60 characters is cut there and "..." follows.
std::string Quoted(std::string_view text);

// The character of text that holds the byte at position (inside text), quoted as above: the whole UTF-8
// sequence, or the byte alone where it is no part of a printable one.
std::string QuotedCharacterAt(std::string_view text, std::size_t position);

}  // namespace pondermill
