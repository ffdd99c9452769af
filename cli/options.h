#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "command_line_parser.h"

namespace pondermill {

enum class SearchKind { None, Find, Whence };

// What one run is asked to print.
struct SayOptions {
    std::optional<std::uint32_t> seed = {};  // none: seed from the clock, as the dialog does
    std::uint64_t count = 1;                 // sayings, or at most so many hits of --find
    bool trace = false;

    // A search of the calendar instead of sayings.
    SearchKind search = SearchKind::None;
    std::string searchText = {};
    std::optional<std::uint32_t> from = {};  // none: now for --find, the clock's start for --whence
    std::optional<std::uint32_t> to = {};    // none: the clock's end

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
std::span<const OptionDefinition> SayOptionTable();

}  // namespace pondermill
