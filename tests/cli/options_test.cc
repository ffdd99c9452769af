#include "options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoped_time_zone.h"

namespace pondermill {
namespace {

CommandLine Parse(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "pondermill-say");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

std::string Joined(const std::vector<std::string>& arguments)
{
    std::string joined;
    for (const std::string& argument : arguments) {
        joined += "[" + argument + "]";
    }
    return joined;
}

const std::string kVersionText = "pondermill-say " PONDERMILL_VERSION
                                 "\n"
                                 "Copyright (C) 2026 the Pondermill developers\n"
                                 "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                                 "This is free software: you are free to change and redistribute it.\n"
                                 "There is NO WARRANTY, to the extent permitted by law.\n";

TEST(Options, ReadsWellFormedCommandLines)
{
    struct Case {
        std::vector<std::string> arguments;
        SayOptions options;
    };
    CScopedTimeZone zone("UTC");
    for (const Case& c : {
             Case{{}, {}},
             Case{{"--seed", "1"}, {.seed = 1}},
             Case{{"--seed=0"}, {.seed = 0}},
             Case{{"--seed", "4294967295"}, {.seed = 4294967295u}},
             Case{{"--seed", "010"}, {.seed = 10}},
             Case{{"--at", "@4294967297"}, {.seed = 1}},
             Case{{"--at", "@-1"}, {.seed = 4294967295u}},
             Case{{"--at", "1970-01-01 00:00:02Z"}, {.seed = 2}},
             Case{{"--at=1970-01-01 00:00:03"}, {.seed = 3}},
             Case{{"-n", "3"}, {.count = 3}},
             Case{{"-n3"}, {.count = 3}},
             Case{{"--count", "18446744073709551615"}, {.count = 18446744073709551615u}},
             Case{{"--trace", "--seed", "7", "-n", "2"}, {.seed = 7, .count = 2, .trace = true}},
             Case{{"--seed", "7", "--"}, {.seed = 7}},
             Case{{"--find", "love"}, {.search = SearchKind::Find, .searchText = "love"}},
             Case{{"--find=a b", "-n", "3", "--from", "@0", "--to", "@4294967295"},
                  {.count = 3, .search = SearchKind::Find, .searchText = "a b", .from = 0, .to = 4294967295u}},
             Case{{"--whence", "Be.", "--trace", "--to", "2106-02-07 06:28:15Z"},
                  {.trace = true, .search = SearchKind::Whence, .searchText = "Be.", .to = 4294967295u}},
             Case{{"--from", "1970-01-01 00:00:05", "--whence", "x", "--to", "@5"},
                  {.search = SearchKind::Whence, .searchText = "x", .from = 5, .to = 5}},
         }) {
        const CommandLine commandLine = Parse(c.arguments);
        ASSERT_EQ(commandLine.action, CommandLine::Action::PrintSayings)
            << Joined(c.arguments) << ": " << commandLine.text;
        EXPECT_EQ(commandLine.options, c.options) << Joined(c.arguments);
    }
}

TEST(Options, RejectsBadCommandLinesWithOneLineInItsOwnWords)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    CScopedTimeZone zone("Europe/Berlin");
    for (const Case& c : {
             // An option's value is the next argument, whatever it looks like.
             Case{{"--seed", "-1"}, "--seed: '-1' is not a whole number from 0 to 4294967295"},
             Case{{"--seed", "abc"}, "--seed: 'abc' is not a whole number from 0 to 4294967295"},
             Case{{"--seed", "4294967296"}, "--seed: '4294967296' is not a whole number from 0 to 4294967295"},
             Case{{"--seed", "1e3"}, "--seed: '1e3' is not a whole number from 0 to 4294967295"},
             Case{{"--seed", "+5"}, "--seed: '+5' is not a whole number from 0 to 4294967295"},
             Case{{"--seed", ""}, "--seed has an empty value"},
             Case{{"--seed", "1\n2"}, "--seed: '1\\n2' is not a whole number from 0 to 4294967295"},
             Case{{"--seed=", "5"}, "--seed has an empty value"},
             Case{{"-n", "0"}, "-n: '0' is not a whole number from 1 to 18446744073709551615"},
             Case{{"--count", "many"}, "--count: 'many' is not a whole number from 1 to 18446744073709551615"},
             Case{{"-n", "18446744073709551616"},
                  "-n: '18446744073709551616' is not a whole number from 1 to 18446744073709551615"},
             Case{{"--at", "tomorrow"},
                  "--at: 'tomorrow' is not a time of the form @SECONDS or YYYY-MM-DD HH:MM:SS (a trailing Z means "
                  "UTC)"},
             Case{{"--at", "2026-03-29 02:30:00"}, "--at: '2026-03-29 02:30:00' does not exist in the local time zone"},
             Case{{"--at", "@9223372036854775808"},
                  "--at: '@9223372036854775808' is out of range: @SECONDS goes from -9223372036854775808 to "
                  "9223372036854775807"},
             Case{{"--seed", "1", "--at", "@1"}, "--seed and --at cannot be used together"},
             Case{{"--at", "@1", "--seed", "1"}, "--seed and --at cannot be used together"},
             Case{{"--seed", "1", "--seed", "2"}, "--seed given twice"},
             Case{{"-n", "1", "--count", "2"}, "--count given twice"},
             Case{{"-n1", "-n", "2"}, "-n given twice"},
             Case{{"--trace", "--trace"}, "--trace given twice"},
             Case{{"--trace=1"}, "--trace takes no value"},
             Case{{"--trace="}, "--trace takes no value"},
             Case{{"stray"}, "unexpected argument 'stray'"},
             Case{{"-"}, "unexpected argument '-'"},
             Case{{"--seed", "1", "2"}, "unexpected argument '2'"},
             Case{{"--", "5"}, "unexpected argument '5'"},
             Case{{"--seed", "1", "--", "--trace"}, "unexpected argument '--trace'"},
             Case{{"--", "--help"}, "unexpected argument '--help'"},
             Case{{"--bogus"}, "unknown option '--bogus'"},
             Case{{"--bogus=1"}, "unknown option '--bogus'"},
             Case{{"--see", "1"}, "unknown option '--see'"},
             Case{{"-x"}, "unknown option '-x'"},
             Case{{"--\x1b[2J"}, "unknown option '--\\x1b[2J'"},
             // An empty value is one problem, however it is given.
             Case{{"--find", ""}, "--find has an empty value"},
             Case{{"--find="}, "--find has an empty value"},
             Case{{"--whence", ""}, "--whence has an empty value"},
             Case{{"-n", ""}, "-n has an empty value"},
             // A cluster that cannot be read is refused, even one that starts with -h.
             Case{{"-h5"}, "unknown option '-5'"},
             Case{{"-hn"}, "-n needs a value"},
             Case{{"--find", "a", "--whence", "b"}, "--find and --whence cannot be used together"},
             Case{{"--find", "a", "--seed", "1"}, "--find and --seed cannot be used together"},
             Case{{"--whence", "a", "--at", "@1"}, "--whence and --at cannot be used together"},
             Case{{"--whence", "a", "-n", "2"}, "--whence and --count cannot be used together"},
             Case{{"--to", "@1"}, "--to needs --find or --whence"},
             Case{{"--find", "a", "--from", "@2", "--to", "@1"}, "--from is after --to"},
             Case{{"--find", "a", "--from", "@-1"},
                  "--from: '@-1' is outside the clock, 1970-01-01 00:00:00 UTC to 2106-02-07 06:28:15 UTC"},
             Case{{"--whence", "a", "--to", "2106-02-07 07:28:16"},
                  "--to: '2106-02-07 07:28:16' is outside the clock, 1970-01-01 00:00:00 UTC to 2106-02-07 06:28:15 "
                  "UTC"},
             // The first problem is the one named.
             Case{{"--bogus", "--seed", "x"}, "unknown option '--bogus'"},
         }) {
        const CommandLine commandLine = Parse(c.arguments);
        ASSERT_EQ(commandLine.action, CommandLine::Action::Fail) << Joined(c.arguments);
        EXPECT_EQ(commandLine.text, c.message) << Joined(c.arguments);
    }
}

// The rules hold for every option in the table, including any added later.
TEST(Options, EveryOptionFollowsTheSameRules)
{
    const auto expectFailure = [](const std::vector<std::string>& arguments, const std::string& message) {
        const CommandLine commandLine = Parse(arguments);
        EXPECT_EQ(commandLine.action, CommandLine::Action::Fail) << Joined(arguments);
        EXPECT_EQ(commandLine.text, message) << Joined(arguments);
    };
    const std::string help = Parse({"--help"}).text;
    for (const OptionDefinition& option : SayOptionTable()) {
        const std::string name(option.longName);
        const std::string shortName = option.shortName != '\0' ? std::string{'-', option.shortName} : "";
        EXPECT_NE(help.find(name), std::string::npos) << name << " is missing from the help";
        EXPECT_NE(help.find(std::string(option.description)), std::string::npos) << name;
        expectFailure({name + "=", "1"}, name + (option.valueName.empty() ? " takes no value" : " has an empty value"));
        if (option.showsText) {
            EXPECT_EQ(Parse({name}).action, CommandLine::Action::ShowText) << name;
            EXPECT_EQ(Parse({"--bogus", name, "stray"}).action, CommandLine::Action::ShowText) << name;
        } else if (option.valueName.empty()) {
            expectFailure({name, name}, name + " given twice");
            expectFailure({name + "=1"}, name + " takes no value");
        } else {
            expectFailure({name, "x", name, "y"}, name + " given twice");
            expectFailure({name}, name + " needs a value");
            if (!shortName.empty()) {
                expectFailure({shortName}, shortName + " needs a value");
                expectFailure({shortName + "1", name, "2"}, name + " given twice");
            }
        }
    }
}

TEST(Options, HelpAndVersionWinWhereverTheyStand)
{
    struct Case {
        std::vector<std::string> arguments;
        bool version;
    };
    for (const Case& c : {
             Case{{"--help"}, false},
             Case{{"-h"}, false},
             Case{{"--version"}, true},
             Case{{"--seed", "1", "-n", "2", "--help"}, false},
             Case{{"--bogus", "--help"}, false},
             Case{{"--seed", "x", "--help"}, false},
             Case{{"--seed", "1", "--seed", "2", "--version"}, true},
             Case{{"--seed", "1", "--at", "@1", "-h"}, false},
             Case{{"--trace=1", "--version"}, true},
             Case{{"stray", "--version"}, true},
             Case{{"--version", "--", "stray"}, true},
             Case{{"--version", "--help"}, true},
             Case{{"--help", "--version"}, false},
             Case{{"-h", "-h"}, false},
             Case{{"-hn3"}, false},
             Case{{"-h", "-5"}, false},
             Case{{"-hx", "--help"}, false},
         }) {
        const CommandLine commandLine = Parse(c.arguments);
        ASSERT_EQ(commandLine.action, CommandLine::Action::ShowText) << Joined(c.arguments) << ": " << commandLine.text;
        EXPECT_EQ(commandLine.text == kVersionText, c.version) << Joined(c.arguments);
    }
}

TEST(Options, HelpDescribesTheTimeForms)
{
    const std::string help = Parse({"--help"}).text;
    for (const char* form : {"@SECONDS", "YYYY-MM-DD HH:MM:SS", "Z for UTC", "Exit status"}) {
        EXPECT_NE(help.find(form), std::string::npos) << form;
    }
}

TEST(Options, VersionIsTheProjectVersion) { EXPECT_EQ(Parse({"--version"}).text, kVersionText); }

TEST(Options, AnEmptyArgumentVectorAsksForTheDefaults)
{
    const CommandLine commandLine = ParseCommandLine(0, nullptr);
    EXPECT_EQ(commandLine.action, CommandLine::Action::PrintSayings);
    EXPECT_EQ(commandLine.options, SayOptions{});
}

}  // namespace
}  // namespace pondermill
