// Command lines built from the input: the arguments are the input split at its NUL bytes.
// Properties: an error is one clean line; a text shown is the help or the version; and
// a command line accepted with --at TIME asks for the very sayings that it asks for
// with --seed and the seed of that time in its place.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "options.h"
#include "property_checks.h"
#include "saying_maker.h"

namespace pondermill {
namespace {

std::vector<std::string> SplitAtNul(std::string_view input)
{
    std::vector<std::string> arguments{"pondermill-say"};
    while (true) {
        const std::size_t end = input.find('\0');
        arguments.emplace_back(input.substr(0, end));
        if (end == std::string_view::npos) {
            return arguments;
        }
        input.remove_prefix(end + 1);
    }
}

CommandLine Parse(const std::vector<std::string>& arguments)
{
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// The same arguments with "--at TIME" or "--at=TIME" replaced by the seed it gave;
// none if the line has no --at. Once the line was accepted, "--at" can only be the option.
std::optional<std::vector<std::string>> WithSeedForTime(std::vector<std::string> arguments, std::uint32_t seed)
{
    for (std::size_t i = 1; i < arguments.size() && arguments[i] != "--"; ++i) {
        if (arguments[i] == "--at" && i + 1 < arguments.size()) {
            arguments[i] = "--seed";
            arguments[i + 1] = std::to_string(seed);
            return arguments;
        }
        if (arguments[i].starts_with("--at=")) {
            arguments[i] = "--seed=" + std::to_string(seed);
            return arguments;
        }
    }
    return std::nullopt;
}

void CheckTimeAndSeedAgree(const std::vector<std::string>& arguments, const SayOptions& options)
{
    if (!options.seed) {
        return;
    }
    const std::optional<std::vector<std::string>> seeded = WithSeedForTime(arguments, *options.seed);
    if (!seeded) {
        return;
    }
    const CommandLine seededLine = Parse(*seeded);
    if (seededLine.action != CommandLine::Action::PrintSayings || !(seededLine.options == options)) {
        PropertyBroken("--at and --seed of its seed ask for the same", seededLine.text);
    }
    const std::string byTime = CSayingMaker(*options.seed).MakeSaying();
    const std::string bySeed = CSayingMaker(*seededLine.options.seed).MakeSaying();
    if (byTime != bySeed) {
        PropertyBroken("--at and --seed of its seed give the same sayings", std::to_string(*options.seed));
    }
}

}  // namespace
}  // namespace pondermill

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pondermill;
    static const std::string kHelp = Parse({"pondermill-say", "--help"}).text;
    static const std::string kVersion = Parse({"pondermill-say", "--version"}).text;

    const std::vector<std::string> arguments = SplitAtNul({reinterpret_cast<const char*>(data), size});
    const CommandLine commandLine = Parse(arguments);
    switch (commandLine.action) {
    case CommandLine::Action::Fail:
        CheckOneCleanLine(commandLine.text);
        break;
    case CommandLine::Action::ShowText:
        if (commandLine.text != kHelp && commandLine.text != kVersion) {
            PropertyBroken("a text shown is the help or the version", commandLine.text);
        }
        break;
    case CommandLine::Action::PrintSayings:
        CheckTimeAndSeedAgree(arguments, commandLine.options);
        break;
    }
    return 0;
}
