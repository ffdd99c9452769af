#include <unistd.h>

#include <csignal>
#include <exception>

#include "run.h"

namespace {

// A reader that goes away (as head does) should end us quietly, the conventional way,
// even when our parent left SIGPIPE ignored or blocked: both survive exec. A file-size
// limit should fail the write with EFBIG, to be reported like any other failed write,
// rather than kill us without a word.
void PrepareSignalsForOutput()
{
    std::signal(SIGPIPE, SIG_DFL);
    std::signal(SIGXFSZ, SIG_IGN);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &pipeSignal, nullptr);
}

std::terminate_handler g_runtimeTerminate = nullptr;

// The C++ runtime ends the program this way, with no exception active, when memory is too
// short even for the exception that would report it (its emergency reserve could not be
// had at load). That is memory running short, told as such rather than by a core file.
[[noreturn]] void EndForLackOfMemory()
{
    if (std::current_exception()) {
        g_runtimeTerminate();
    }
    constexpr char kReport[] = "pondermill-say: out of memory\n";
    [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, kReport, sizeof kReport - 1);
    _exit(2);
}

}  // namespace

int main(int argc, char* argv[])
{
    g_runtimeTerminate = std::set_terminate(EndForLackOfMemory);
    PrepareSignalsForOutput();
    return pondermill::Run(argc, argv);
}
