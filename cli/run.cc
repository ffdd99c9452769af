#include "run.h"

#include <unistd.h>

#include <new>
#include <string>
#include <string_view>

#include "interrupt_flag.h"
#include "output_buffer.h"
#include "saying_maker.h"
#include "saying_printer.h"
#include "search_run.h"

namespace pondermill {

namespace {

constexpr int kExitWriteFailure = 1;
constexpr int kExitBadCommandLine = 2;
constexpr int kExitOutOfMemory = 2;

// One write, so that the line stays whole even if others write to stderr too.
void WriteErrorLine(std::string_view line)
{
    [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, line.data(), line.size());
}

void ReportProblem(std::string_view problem) { WriteErrorLine("pondermill-say: " + std::string(problem) + "\n"); }

int ReportWriteFailure(const COutputBuffer& output)
{
    ReportProblem(output.Problem());
    return kExitWriteFailure;
}

bool PrintRequestedSayings(const SayOptions& options, COutputBuffer& output)
{
    CSayingMaker maker = options.seed ? CSayingMaker(*options.seed) : CSayingMaker();
    return PrintSayings(maker, options.count, options.trace, output);
}

// Sayings or hits until done or until SIGINT, SIGTERM or SIGHUP, which end the process
// by that signal once the output ends with a whole line.
int PrintUntilSignalled(const SayOptions& options, COutputBuffer& output)
{
    const CInterruptFlag interrupt;
    output.StopWhen(interrupt.Raised());
    if (options.search != SearchKind::None) {
        const SearchOutcome outcome = RunSearch(options, interrupt.Raised(), output);
        interrupt.EndByCaughtSignal();
        if (!outcome.problem.empty()) {
            ReportProblem(outcome.problem);
        }
        return outcome.status;
    }
    const bool written = PrintRequestedSayings(options, output);
    interrupt.EndByCaughtSignal();
    return written ? 0 : ReportWriteFailure(output);
}

int CarryOut(const CommandLine& commandLine, COutputBuffer& output)
{
    if (commandLine.action == CommandLine::Action::Fail) {
        ReportProblem(commandLine.text);
        return kExitBadCommandLine;
    }
    if (commandLine.action == CommandLine::Action::PrintSayings) {
        return PrintUntilSignalled(commandLine.options, output);
    }
    return output.Append(commandLine.text) && output.Flush() ? 0 : ReportWriteFailure(output);
}

}  // namespace

int Run(int argc, const char* const argv[])
{
    COutputBuffer output(STDOUT_FILENO);
    try {
        return CarryOut(ParseCommandLine(argc, argv), output);
    } catch (const std::bad_alloc&) {
        // Output is held in whole lines: what was made is written before the report,
        // which takes no memory of its own.
        output.Flush();
        WriteErrorLine("pondermill-say: out of memory\n");
        return kExitOutOfMemory;
    }
}

}  // namespace pondermill
