#pragma once

#include <string>
#include <string_view>

namespace pondermill {

// text with every byte outside kept written as %XX, in upper-case hex: the form both file
// names of locks and D-Bus address values take.
std::string PercentEscaped(std::string_view text, std::string_view kept);

}  // namespace pondermill
