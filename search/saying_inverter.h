#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "full_lists.h"

namespace pondermill {

// The seeds, in increasing order, whose first saying is exactly saying (with its period) as
// a template composed it; canned sayings are not looked for.
//
// Works back from the text instead of trying seeds: the text tells which templates could
// have made it and which entries each of their draws must have taken, so only the states
// that pick such a template need trying, and almost all of them fail at the next number.
// Returns what it has found so far when cancelled turns true. Runs on up to threads
// threads, as many as the system gives.
std::vector<std::uint32_t> SeedsComposing(const CFullLists& lists, std::string_view saying,
                                          const std::atomic<bool>& cancelled, unsigned threads);

// The templates that can compose exactly saying (with its period).
std::array<bool, kTemplateCount> TemplatesComposing(const CFullLists& lists, std::string_view saying);

}  // namespace pondermill
