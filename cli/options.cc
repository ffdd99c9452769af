#include "options.h"

#include <cstddef>
#include <limits>
#include <string_view>

#include "calendar_time.h"
#include "decimal_number.h"
#include "quoted_text.h"

namespace pondermill {

namespace {

// Places in kOptions.
enum SayOption : std::size_t { kSeed, kAt, kCount, kTrace, kFind, kWhence, kFrom, kTo, kHelp, kVersion };

constexpr OptionDefinition kOptions[] = {
    {"--seed", '\0', "N", "seed with N (0 to 4294967295) instead of the clock"},
    {"--at", '\0', "TIME", "seed as a window opened at TIME did"},
    {"--count", 'n', "K", "print K sayings, or find up to K seconds (default 1)"},
    {"--trace", '\0', "", "prefix each saying with its template and numbers taken"},
    {"--find", '\0', "TEXT", "print the next seconds whose first saying contains TEXT"},
    {"--whence", '\0', "SAYING", "print every second whose first saying is SAYING"},
    {"--from", '\0', "TIME", "search from TIME (default: now, or 1970 for --whence)"},
    {"--to", '\0', "TIME", "search up to TIME (default: the clock's end)"},
    {"--help", 'h', "", "print this help and exit", true},
    {"--version", '\0', "", "print the version and exit", true},
};

constexpr OptionConflict kConflicts[] = {{kSeed, kAt},     {kFind, kWhence}, {kFind, kSeed},   {kFind, kAt},
                                         {kWhence, kSeed}, {kWhence, kAt},   {kWhence, kCount}};

constexpr std::string_view kHelpIntroduction =
    "Usage: pondermill-say [OPTION]...\n"
    "Print sayings of Pondermill, one per line: by default the one that a window\n"
    "opened in this second shows first.\n"
    "\n";

// Follows the version, as GNU programs print it.
constexpr std::string_view kLicenceNotice =
    "Copyright (C) 2026 the Pondermill developers\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

constexpr std::string_view kHelpClosing =
    "\n"
    "TIME is @SECONDS since 1970-01-01 00:00:00 UTC, or 'YYYY-MM-DD HH:MM:SS' in\n"
    "local time (the earlier one where clocks go back), or the same followed by\n"
    "Z for UTC.\n"
    "\n"
    "A search looks at the first saying of a window opened in each second of the\n"
    "clock, from 1970-01-01 00:00:00 UTC to 2106-02-07 06:28:15 UTC, and prints one\n"
    "line per second found, in time order: @SECONDS, the local time with its offset\n"
    "from UTC (2026-10-25 02:30:00 +0200) and the saying, separated by tabs. --find\n"
    "matches TEXT in any case; SAYING may leave out its closing period. Seconds 2^31\n"
    "apart (about 68 years) show the same sayings.\n"
    "\n"
    "Exit status: 0 if all went well, 1 if the output could not be written, 2 for a\n"
    "bad command line or too little memory. A search: 0 if it found any second, 1 if\n"
    "none (at once for a text that no saying can contain), 2 for bad input, a failed\n"
    "write or too little memory. SIGINT, SIGTERM or SIGHUP end the output between two\n"
    "lines, by that signal.\n";

struct NumberRange {
    std::uint64_t lowest;
    std::uint64_t highest;
};
constexpr NumberRange kSeeds{0, std::numeric_limits<std::uint32_t>::max()};
constexpr NumberRange kCounts{1, std::numeric_limits<std::uint64_t>::max()};

std::optional<std::uint64_t> ReadNumber(std::string_view text, NumberRange range)
{
    const std::optional<std::uint64_t> value = ParseDecimal(text);
    return value && *value >= range.lowest && *value <= range.highest ? value : std::nullopt;
}

// A second a search may start or end at: the clock runs over the seconds that a 32-bit
// seed holds without reducing them. Returns the problem, or "" if none.
std::string ReadClockSecond(std::string_view text, std::optional<std::uint32_t>& second)
{
    const ClockReading reading = ParseCalendarTime(text);
    if (!reading.seconds) {
        return reading.error;
    }
    if (*reading.seconds < 0 || *reading.seconds > std::numeric_limits<std::uint32_t>::max()) {
        return Quoted(text) + " is outside the clock, 1970-01-01 00:00:00 UTC to 2106-02-07 06:28:15 UTC";
    }
    second = static_cast<std::uint32_t>(*reading.seconds);
    return {};
}

std::string NumberProblem(std::string_view text, NumberRange range)
{
    return Quoted(text) + " is not a whole number from " + std::to_string(range.lowest) + " to " +
           std::to_string(range.highest);
}

// Sets what one option asks for. Returns the problem with its value, or "" if none.
std::string Apply(SayOption option, std::string_view value, SayOptions& options)
{
    switch (option) {
    case kSeed:
        if (const std::optional<std::uint64_t> seed = ReadNumber(value, kSeeds)) {
            options.seed = static_cast<std::uint32_t>(*seed);
            return {};
        }
        return NumberProblem(value, kSeeds);
    case kAt: {
        const ClockReading reading = ParseCalendarTime(value);
        if (reading.seconds) {
            options.seed = SeedAt(*reading.seconds);
        }
        return reading.error;
    }
    case kCount:
        if (const std::optional<std::uint64_t> count = ReadNumber(value, kCounts)) {
            options.count = *count;
            return {};
        }
        return NumberProblem(value, kCounts);
    case kTrace:
        options.trace = true;
        return {};
    case kFind:
    case kWhence:
        options.search = option == kFind ? SearchKind::Find : SearchKind::Whence;
        options.searchText = value;
        return {};
    case kFrom:
        return ReadClockSecond(value, options.from);
    case kTo:
        return ReadClockSecond(value, options.to);
    case kHelp:
    case kVersion:
        break;  // their texts are shown before any option is applied
    }
    return {};
}

// --from and --to bound a search, in that order. Returns the problem, or "" if none.
std::string SearchRangeProblem(const ParsedArguments& parsed, const SayOptions& options)
{
    if (options.search == SearchKind::None) {
        for (const OptionUse& use : parsed.uses) {
            if (use.option == kFrom || use.option == kTo) {
                return use.spelling + " needs --find or --whence";
            }
        }
    }
    if (options.from && options.to && *options.from > *options.to) {
        return "--from is after --to";
    }
    return {};
}

std::string TextOf(SayOption option)
{
    if (option == kVersion) {
        return "pondermill-say " PONDERMILL_VERSION "\n" + std::string(kLicenceNotice);
    }
    return std::string(kHelpIntroduction) + DescribeOptions(kOptions) + std::string(kHelpClosing);
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const argv[])
{
    // argv[0] is the program's name; a caller of exec may leave even that out.
    const std::span arguments(argv, argc > 0 ? static_cast<std::size_t>(argc) : 0);
    const ParsedArguments parsed =
        ParseArguments(kOptions, kConflicts, arguments.empty() ? arguments : arguments.subspan(1));
    CommandLine result;
    if (parsed.textOption) {
        result.action = CommandLine::Action::ShowText;
        result.text = TextOf(static_cast<SayOption>(*parsed.textOption));
        return result;
    }
    if (!parsed.error.empty()) {
        result.action = CommandLine::Action::Fail;
        result.text = parsed.error;
        return result;
    }
    for (const OptionUse& use : parsed.uses) {
        const std::string problem = Apply(static_cast<SayOption>(use.option), use.value, result.options);
        if (!problem.empty()) {
            result.action = CommandLine::Action::Fail;
            result.text = use.spelling + ": " + problem;
            return result;
        }
    }
    const std::string problem = SearchRangeProblem(parsed, result.options);
    if (!problem.empty()) {
        result.action = CommandLine::Action::Fail;
        result.text = problem;
    }
    return result;
}

std::span<const OptionDefinition> SayOptionTable() { return kOptions; }

}  // namespace pondermill
