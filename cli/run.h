#pragma once

#include "options.h"

namespace pondermill {

inline constexpr int kExitWriteFailure = 1;
inline constexpr int kExitBadCommandLine = 2;

// Carries out what the command line asks for on stdout, reports any problem as one line
// on stderr, and returns the exit status.
int Run(const CommandLine& commandLine);

}  // namespace pondermill
