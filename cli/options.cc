#include "options.h"

#include <CLI/CLI.hpp>
#include <limits>

#include "calendar_time.h"
#include "decimal_number.h"

namespace pondermill {

namespace {

std::uint64_t ParseBoundedNumber(const std::string& option, const std::string& text, std::uint64_t lowest,
                                 std::uint64_t highest)
{
    const std::optional<std::uint64_t> value = ParseDecimal(text);
    if (!value || *value < lowest || *value > highest) {
        throw CLI::ValidationError(option, "'" + text + "' is not a whole number from " + std::to_string(lowest) +
                                               " to " + std::to_string(highest));
    }
    return *value;
}

std::string DescribeStrayArgument(const std::string& argument)
{
    return (argument.starts_with('-') ? "unknown option '" : "unexpected argument '") + argument + "'";
}

// A second of the clock that a search may start or end at: the dialog's seed is the
// clock reading modulo 2^32, so a search covers one turn of it, not the times it stands for.
std::uint32_t ParseClockSecond(const std::string& option, const std::string& text)
{
    const ClockReading reading = ParseCalendarTime(text);
    if (!reading.seed) {
        throw CLI::ValidationError(option, reading.error);
    }
    if (reading.seconds < 0 || reading.seconds > std::numeric_limits<std::uint32_t>::max()) {
        throw CLI::ValidationError(
            option, "'" + text + "' is outside the clock, 1970-01-01 00:00:00 UTC to 2106-02-07 06:28:15 UTC");
    }
    return static_cast<std::uint32_t>(reading.seconds);
}

// Combinations of options that make no sense together; empty if none.
std::string SearchOptionsProblem(const SayOptions& options, const CLI::App& app)
{
    const auto given = [&app](const char* name) { return app.get_option(name)->count() > 0; };
    if (given("--find") && given("--whence")) {
        return "--find and --whence cannot be used together";
    }
    const char* search = given("--find") ? "--find" : "--whence";
    if (options.search != SearchKind::None) {
        for (const char* other : {"--seed", "--at"}) {
            if (given(other)) {
                return std::string(search) + " and " + other + " cannot be used together";
            }
        }
        if (options.search == SearchKind::Whence && given("--count")) {
            return "--whence and --count cannot be used together: it prints every second it finds";
        }
    } else {
        for (const char* bound : {"--from", "--to"}) {
            if (given(bound)) {
                return std::string(bound) + " needs --find or --whence";
            }
        }
    }
    if (options.from && options.to && *options.from > *options.to) {
        return "--from is after --to";
    }
    return {};
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const argv[])
{
    CommandLine result;
    SayOptions& options = result.options;

    CLI::App app{
        "Prints sayings of Pondermill, one per line: by default the one that a dialog opened in this "
        "second shows first.",
        "pondermill-say"};
    app.set_help_flag("-h,--help", "Print this help and exit");
    app.set_version_flag("--version", "pondermill-say " PONDERMILL_VERSION, "Print the version and exit");
    app.footer(
        "TIME is @SECONDS since 1970-01-01 00:00:00 UTC, or 'YYYY-MM-DD HH:MM:SS' in local time, or the same\n"
        "followed by Z for UTC.\n"
        "A search prints one line per second found, in time order: @SECONDS, the local time and the saying,\n"
        "separated by tabs. Seconds 2^31 apart (about 68 years) show the same sayings. A search exits with\n"
        "status 0 if it found any, 1 if none, 2 for bad input, and 130 if interrupted.");

    CLI::Option* seedOption = app.add_option_function<std::string>(
                                     "--seed",
                                     [&options](const std::string& text) {
                                         options.seed = static_cast<std::uint32_t>(ParseBoundedNumber(
                                             "--seed", text, 0, std::numeric_limits<std::uint32_t>::max()));
                                     },
                                     "Seed with N (0 to 4294967295) instead of the clock")
                                  ->type_name("N");
    app.add_option_function<std::string>(
           "--at",
           [&options](const std::string& text) {
               const ClockReading reading = ParseCalendarTime(text);
               if (!reading.seed) {
                   throw CLI::ValidationError("--at", reading.error);
               }
               options.seed = reading.seed;
           },
           "Seed as a dialog opened at TIME did")
        ->type_name("TIME")
        ->excludes(seedOption);
    app.add_option_function<std::string>(
           "-n,--count",
           [&options](const std::string& text) {
               options.count = ParseBoundedNumber("--count", text, 1, std::numeric_limits<std::uint64_t>::max());
           },
           "Print K consecutive sayings, or at most K seconds that --find finds (default 1)")
        ->type_name("K");
    app.add_flag("--trace", options.trace, "Prefix each line with its template number and random numbers taken")
        ->disable_flag_override();
    app.add_option_function<std::string>(
           "--find",
           [&options](const std::string& text) {
               options.search = SearchKind::Find;
               options.searchText = text;
           },
           "Print the next seconds whose window's first saying contains TEXT, in any case")
        ->type_name("TEXT");
    app.add_option_function<std::string>(
           "--whence",
           [&options](const std::string& saying) {
               options.search = SearchKind::Whence;
               options.searchText = saying;
           },
           "Print every second whose window's first saying is SAYING (its period may be left out)")
        ->type_name("SAYING");
    app.add_option_function<std::string>(
           "--from", [&options](const std::string& text) { options.from = ParseClockSecond("--from", text); },
           "Search from TIME (default: now for --find, the clock's start for --whence)")
        ->type_name("TIME");
    app.add_option_function<std::string>(
           "--to", [&options](const std::string& text) { options.to = ParseClockSecond("--to", text); },
           "Search up to TIME (default: the clock's end, 2106-02-07 06:28:15 UTC)")
        ->type_name("TIME");

    try {
        app.parse(argc, argv);
        const std::string problem = SearchOptionsProblem(options, app);
        if (!problem.empty()) {
            result.action = CommandLine::Action::Fail;
            result.text = problem;
        }
    } catch (const CLI::CallForHelp&) {
        result.action = CommandLine::Action::ShowText;
        result.text = app.help();
    } catch (const CLI::CallForVersion& version) {
        result.action = CommandLine::Action::ShowText;
        result.text = std::string(version.what()) + "\n";
    } catch (const CLI::ExtrasError&) {
        result.action = CommandLine::Action::Fail;
        result.text = DescribeStrayArgument(app.remaining().front());
    } catch (const CLI::ExcludesError&) {
        result.action = CommandLine::Action::Fail;
        result.text = "--seed and --at cannot be used together";
    } catch (const CLI::ParseError& error) {
        result.action = CommandLine::Action::Fail;
        result.text = error.what();
    }
    return result;
}

}  // namespace pondermill
