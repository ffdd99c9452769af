#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pondermill {

// Reads text made of the digits 0-9 only: no sign, blank or base prefix, so that "010"
// is ten and "-1" is refused. None for any other text or a value above 2^64 - 1.
std::optional<std::uint64_t> ParseDecimal(std::string_view text);

// Appends number in decimal and a tab, a column of a tab-separated line. No allocation
// once line has the room, so that a reused line costs none.
void AppendDecimalAndTab(std::int64_t number, std::string& line);

}  // namespace pondermill
