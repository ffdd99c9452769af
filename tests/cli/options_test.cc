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

TEST(Options, ReadsWellFormedCommandLines)
{
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::uint32_t> seed;
        std::uint64_t count;
        bool trace;
    };
    CScopedTimeZone zone("UTC");
    for (const Case& c : {
             Case{{}, std::nullopt, 1, false},
             Case{{"--seed", "1"}, 1, 1, false},
             Case{{"--seed=0"}, 0, 1, false},
             Case{{"--seed", "4294967295"}, 4294967295u, 1, false},
             Case{{"--seed", "010"}, 10, 1, false},
             Case{{"--at", "@4294967297"}, 1, 1, false},
             Case{{"--at", "1970-01-01 00:00:02Z"}, 2, 1, false},
             Case{{"--at=1970-01-01 00:00:03"}, 3, 1, false},
             Case{{"-n", "3"}, std::nullopt, 3, false},
             Case{{"-n3"}, std::nullopt, 3, false},
             Case{{"--count", "18446744073709551615"}, std::nullopt, 18446744073709551615u, false},
             Case{{"--trace", "--seed", "7", "-n", "2"}, 7, 2, true},
         }) {
        const CommandLine commandLine = Parse(c.arguments);
        ASSERT_EQ(commandLine.action, CommandLine::Action::PrintSayings)
            << Joined(c.arguments) << ": " << commandLine.text;
        EXPECT_EQ(commandLine.options.seed, c.seed) << Joined(c.arguments);
        EXPECT_EQ(commandLine.options.count, c.count) << Joined(c.arguments);
        EXPECT_EQ(commandLine.options.trace, c.trace) << Joined(c.arguments);
    }
}

TEST(Options, RejectsBadCommandLinesWithOneLineNamingTheProblem)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string namedInMessage;
    };
    CScopedTimeZone zone("Europe/Berlin");
    for (const Case& c : {
             Case{{"--seed", "-1"}, "'-1'"},
             Case{{"--seed", "abc"}, "'abc'"},
             Case{{"--seed", "4294967296"}, "'4294967296'"},
             Case{{"--seed", "1e3"}, "'1e3'"},
             Case{{"--seed", "+5"}, "'+5'"},
             Case{{"--seed", ""}, "--seed"},
             Case{{"--seed"}, "--seed"},
             Case{{"-n", "0"}, "'0'"},
             Case{{"--count", "many"}, "'many'"},
             Case{{"-n", "18446744073709551616"}, "'18446744073709551616'"},
             Case{{"-n", "-2"}, "'-2'"},
             Case{{"--at", "tomorrow"}, "'tomorrow'"},
             Case{{"--at", "2026-02-30 00:00:00"}, "'2026-02-30 00:00:00'"},
             Case{{"--at", "2026-03-29 02:30:00"}, "'2026-03-29 02:30:00'"},
             Case{{"--seed", "1", "--at", "@1"}, "--seed and --at cannot be used together"},
             Case{{"--at", "@1", "--seed", "1"}, "--seed and --at cannot be used together"},
             Case{{"--seed", "1", "--seed", "2"}, "--seed"},
             Case{{"stray"}, "unexpected argument 'stray'"},
             Case{{"--seed", "1", "2"}, "unexpected argument '2'"},
             Case{{"--bogus"}, "unknown option '--bogus'"},
             Case{{"-x"}, "unknown option '-x'"},
             Case{{"--trace=yes"}, "trace"},
         }) {
        const CommandLine commandLine = Parse(c.arguments);
        ASSERT_EQ(commandLine.action, CommandLine::Action::Fail) << Joined(c.arguments);
        EXPECT_NE(commandLine.text.find(c.namedInMessage), std::string::npos)
            << Joined(c.arguments) << " gave: " << commandLine.text;
        EXPECT_EQ(commandLine.text.find('\n'), std::string::npos) << commandLine.text;
    }
}

TEST(Options, ReadsSearches)
{
    struct Case {
        std::vector<std::string> arguments;
        SearchKind search;
        std::string text;
        std::optional<std::uint32_t> from;
        std::optional<std::uint32_t> to;
    };
    CScopedTimeZone zone("UTC");
    for (const Case& c : {
             Case{{"--find", "love"}, SearchKind::Find, "love", std::nullopt, std::nullopt},
             Case{{"--find=a b", "--from", "@0", "--to", "@4294967295"}, SearchKind::Find, "a b", 0, 4294967295u},
             Case{{"--whence", "Be.", "--to", "2106-02-07 06:28:15Z"},
                  SearchKind::Whence,
                  "Be.",
                  std::nullopt,
                  4294967295u},
             Case{{"--from", "1970-01-01 00:00:05", "--whence", "x", "--to", "@5"}, SearchKind::Whence, "x", 5, 5},
         }) {
        const CommandLine commandLine = Parse(c.arguments);
        ASSERT_EQ(commandLine.action, CommandLine::Action::PrintSayings)
            << Joined(c.arguments) << ": " << commandLine.text;
        EXPECT_EQ(commandLine.options.search, c.search) << Joined(c.arguments);
        EXPECT_EQ(commandLine.options.searchText, c.text) << Joined(c.arguments);
        EXPECT_EQ(commandLine.options.from, c.from) << Joined(c.arguments);
        EXPECT_EQ(commandLine.options.to, c.to) << Joined(c.arguments);
    }
}

TEST(Options, RejectsSearchesThatMakeNoSense)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string namedInMessage;
    };
    CScopedTimeZone zone("UTC");
    for (const Case& c : {
             Case{{"--find", "a", "--whence", "b"}, "--find and --whence cannot be used together"},
             Case{{"--find", "a", "--seed", "1"}, "--find and --seed cannot be used together"},
             Case{{"--at", "@1", "--whence", "a"}, "--whence and --at cannot be used together"},
             Case{{"--whence", "a", "-n", "2"}, "--whence and --count cannot be used together"},
             Case{{"--to", "@1"}, "--to needs --find or --whence"},
             Case{{"--find", "a", "--from", "@2", "--to", "@1"}, "--from is after --to"},
             Case{{"--find", "a", "--from", "@-1"}, "'@-1' is outside the clock"},
             Case{{"--find", "a", "--to", "2106-02-07 06:28:16Z"}, "is outside the clock"},
             Case{{"--find", "a", "--from", "soon"}, "'soon'"},
             Case{{"--find"}, "--find"},
         }) {
        const CommandLine commandLine = Parse(c.arguments);
        ASSERT_EQ(commandLine.action, CommandLine::Action::Fail) << Joined(c.arguments);
        EXPECT_NE(commandLine.text.find(c.namedInMessage), std::string::npos)
            << Joined(c.arguments) << " gave: " << commandLine.text;
    }
}

TEST(Options, HelpDescribesEveryOption)
{
    const CommandLine commandLine = Parse({"--help"});
    ASSERT_EQ(commandLine.action, CommandLine::Action::ShowText);
    for (const char* option : {"--seed", "--at", "--count", "--trace", "--find", "--whence", "--from", "--to", "--help",
                               "--version", "@SECONDS"}) {
        EXPECT_NE(commandLine.text.find(option), std::string::npos) << option;
    }
}

TEST(Options, VersionIsTheProjectVersion)
{
    const CommandLine commandLine = Parse({"--version"});
    ASSERT_EQ(commandLine.action, CommandLine::Action::ShowText);
    EXPECT_EQ(commandLine.text, "pondermill-say " PONDERMILL_VERSION "\n");
}

}  // namespace
}  // namespace pondermill
