#include "run.h"

#include <unistd.h>

#include <cstring>
#include <string>

#include "output_buffer.h"
#include "saying_maker.h"
#include "saying_printer.h"
#include "search_run.h"

namespace pondermill {

namespace {

constexpr int kExitWriteFailure = 1;
constexpr int kExitBadCommandLine = 2;

// One write, so that the line stays whole even if others write to stderr too.
void ReportProblem(std::string_view problem)
{
    const std::string line = "pondermill-say: " + std::string(problem) + "\n";
    [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, line.data(), line.size());
}

int ReportWriteFailure(const COutputBuffer& output)
{
    ReportProblem("cannot write to standard output: " + std::string(std::strerror(output.ErrorNumber())));
    return kExitWriteFailure;
}

bool PrintRequestedSayings(const SayOptions& options, COutputBuffer& output)
{
    CSayingMaker maker = options.seed ? CSayingMaker(*options.seed) : CSayingMaker();
    return PrintSayings(maker, options.count, options.trace, output);
}

}  // namespace

int Run(const CommandLine& commandLine)
{
    if (commandLine.action == CommandLine::Action::Fail) {
        ReportProblem(commandLine.text);
        return kExitBadCommandLine;
    }
    COutputBuffer output(STDOUT_FILENO);
    if (commandLine.action == CommandLine::Action::PrintSayings && commandLine.options.search != SearchKind::None) {
        const SearchOutcome outcome = RunSearch(commandLine.options, output);
        if (!outcome.problem.empty()) {
            ReportProblem(outcome.problem);
        }
        return outcome.status;
    }
    const bool written = commandLine.action == CommandLine::Action::ShowText
                             ? output.Append(commandLine.text) && output.Flush()
                             : PrintRequestedSayings(commandLine.options, output);
    return written ? 0 : ReportWriteFailure(output);
}

}  // namespace pondermill
