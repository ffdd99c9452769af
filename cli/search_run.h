#pragma once

#include <atomic>
#include <string>

#include "options.h"

namespace pondermill {

class COutputBuffer;

// How a search ended: its exit status as grep's (0 found, 1 not found, 2 trouble) and the
// line to show on stderr, if any.
struct SearchOutcome {
    int status = 0;
    std::string problem;
};

// Runs the search that options ask for and prints each hit as one line:
// "@SECONDS", the local time, with --trace the template number and the random numbers
// taken, and the saying, separated by tabs. The search text must not be empty, nor
// --from after --to: the command line refuses both. A text that no saying can hold is
// answered at once, and told of on a terminal. Once cancelled turns true the search ends
// and erases the progress line. Memory that cannot be had is thrown as std::bad_alloc
// once every line before is whole.
SearchOutcome RunSearch(const SayOptions& options, const std::atomic<bool>& cancelled, COutputBuffer& output);

}  // namespace pondermill
