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
        "followed by Z for UTC.");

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
           "Print K consecutive sayings (default 1)")
        ->type_name("K");
    app.add_flag("--trace", options.trace, "Prefix each line with its template number and random numbers taken")
        ->disable_flag_override();

    try {
        app.parse(argc, argv);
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
