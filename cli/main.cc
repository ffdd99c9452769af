#include <csignal>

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

}  // namespace

int main(int argc, char* argv[])
{
    PrepareSignalsForOutput();
    return pondermill::Run(argc, argv);
}
