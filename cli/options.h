#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "command_line_parser.h"

namespace pondermill {

// What one run is asked to print.
struct SayOptions {
    std::optional<std::uint32_t> seed;  // none: seed from the clock, as the dialog does
    std::uint64_t count = 1;
    bool trace = false;

    bool operator==(const SayOptions&) const = default;
};

// What the command line asks for: sayings, a text instead of them (--help, --version),
// or nothing because it could not be read.
struct CommandLine {
    enum class Action { PrintSayings, ShowText, Fail };

    Action action = Action::PrintSayings;
    SayOptions options;
    std::string text;  // the help or version text, or a one-line error message
};

CommandLine ParseCommandLine(int argc, const char* const argv[]);

// Every option pondermill-say takes, as the help lists them.
std::span<const OptionSpec> SayOptionTable();

}  // namespace pondermill
