#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pondermill {

// One option a program takes.
struct OptionDefinition {
    std::string_view longName;     // "--seed"
    char shortName = '\0';         // 'n' for "-n"; '\0' for none
    std::string_view valueName;    // "N" for an option that takes a value; empty for a flag
    std::string_view description;  // its line in the help
    bool showsText = false;        // like --help: wins over everything else on the line
};

// Two options that cannot be given together, by their places in the table.
struct OptionConflict {
    std::size_t first;
    std::size_t second;
};

// One option as given, with its value ("" for a flag).
struct OptionUse {
    std::size_t option;    // its place in the table
    std::string spelling;  // as given, "--count" or "-n", to name it in a message
    std::string value;
};

struct ParsedArguments {
    std::vector<OptionUse> uses;            // in the order given, at most one per option
    std::optional<std::size_t> textOption;  // the first option given that shows a text
    std::string error;                      // the first problem, one line; empty if none
};

// Reads arguments GNU style ("--name VALUE", "--name=VALUE", "-n VALUE", "-nVALUE",
// short flags run together, "--" ending the options) against a table of options, with
// the same rules for every option: none given twice, no value for a flag, a value for
// every other (not an empty one, however given), no two that conflict, no stray
// argument. An option that shows a text wins wherever it stands, whatever else is wrong,
// unless it is itself misspelt ("--help=5", or a cluster "-h5" that cannot be read).
ParsedArguments ParseArguments(std::span<const OptionDefinition> table, std::span<const OptionConflict> conflicts,
                               std::span<const char* const> arguments);

// The table as lines of a help text, the descriptions aligned.
std::string DescribeOptions(std::span<const OptionDefinition> table);

}  // namespace pondermill
