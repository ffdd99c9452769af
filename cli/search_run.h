#pragma once

#include <string>

#include "options.h"

namespace pondermill {

class COutputBuffer;

// How a search ended: its exit status as grep's (0 found, 1 not found, 2 trouble, 130
// interrupted) and the problem to report, if any.
struct SearchOutcome {
    int status = 0;
    std::string problem;
};

// Runs the search that options ask for and prints each hit as one line:
// "@SECONDS", the local time, with --trace the template number and the random numbers
// taken, and the saying, separated by tabs. The search text must not be empty, nor
// --from after --to: the command line refuses both. A text that no saying can hold is
// answered at once, and told of on a terminal.
SearchOutcome RunSearch(const SayOptions& options, COutputBuffer& output);

}  // namespace pondermill
