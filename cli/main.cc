#include <csignal>

#include "options.h"
#include "run.h"

int main(int argc, char* argv[])
{
    // A reader that goes away (as head does) should end us quietly, the conventional
    // way, even when our parent left SIGPIPE ignored.
    std::signal(SIGPIPE, SIG_DFL);
    return pondermill::Run(pondermill::ParseCommandLine(argc, argv));
}
