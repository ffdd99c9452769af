#pragma once

namespace pondermill {

// Carries out what the command line asks for on stdout and reports any problem as one
// line on stderr. Returns the exit status: 0, 1 when output could not be written, or 2
// for a command line that could not be read or memory that could not be had; a search
// answers as grep does (see search_run.h).
int Run(int argc, const char* const argv[]);

}  // namespace pondermill
