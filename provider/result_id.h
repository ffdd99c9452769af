#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "saying_results.h"

namespace pondermill {

// A result's id as the desktops hand it back: its kind and second, "now-1766052000" or
// "found-1766052000", so that describing or opening a result needs nothing remembered.
std::string ResultId(const SayingResult& result);

// The result an id names; none for any other text, such as an id from an older build
// or one made up.
std::optional<SayingResult> ParseResultId(std::string_view id);

}  // namespace pondermill
