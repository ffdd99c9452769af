#pragma once

#include "options.h"

namespace pondermill {

// Carries out what the command line asks for on stdout and reports any problem as one
// line on stderr. Returns the exit status: 0, 1 when output could not be written, or 2
// for a command line that could not be read.
int Run(const CommandLine& commandLine);

}  // namespace pondermill
