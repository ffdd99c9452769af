#include "options.h"

#include <limits>

#include "calendar_time.h"
#include "decimal_number.h"
#include "quoted_text.h"

namespace pondermill {

namespace {

// Places in kOptions.
enum SayOption : std::size_t { kSeed, kAt, kCount, kTrace, kHelp, kVersion };

constexpr OptionSpec kOptions[] = {
    {"--seed", '\0', "N", "seed with N (0 to 4294967295) instead of the clock"},
    {"--at", '\0', "TIME", "seed as a window opened at TIME did"},
    {"--count", 'n', "K", "print K consecutive sayings (default 1)"},
    {"--trace", '\0', "", "prefix each saying with its template and random numbers taken"},
    {"--help", 'h', "", "print this help and exit", true},
    {"--version", '\0', "", "print the version and exit", true},
};

constexpr OptionConflict kConflicts[] = {{kSeed, kAt}};

constexpr std::string_view kHelpIntroduction =
    "Usage: pondermill-say [OPTION]...\n"
    "Print sayings of Pondermill, one per line: by default the one that a window opened in\n"
    "this second shows first.\n"
    "\n";

constexpr std::string_view kHelpClosing =
    "\n"
    "TIME is @SECONDS since 1970-01-01 00:00:00 UTC, or 'YYYY-MM-DD HH:MM:SS' in local\n"
    "time (the earlier one where clocks go back), or the same followed by Z for UTC.\n"
    "\n"
    "Exit status: 0 if all went well, 1 if the output could not be written, 2 for a bad\n"
    "command line.\n";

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
    case kHelp:
    case kVersion:
        break;  // their texts are shown before any option is applied
    }
    return {};
}

std::string TextOf(SayOption option)
{
    if (option == kVersion) {
        return "pondermill-say " PONDERMILL_VERSION "\n";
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
    return result;
}

std::span<const OptionSpec> SayOptionTable() { return kOptions; }

}  // namespace pondermill
