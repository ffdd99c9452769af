#include "saying_printer.h"

#include <charconv>
#include <string>

#include "output_buffer.h"
#include "saying_maker.h"

namespace pondermill {

namespace {

void AppendNumberAndTab(int number, std::string& line)
{
    char digits[16];
    line.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr).append("\t");
}

// The output takes whole lines only.
bool PrintTracedSaying(CSayingMaker& maker, COutputBuffer& output)
{
    const SayingTrace trace = maker.MakeTracedSaying();
    std::string line;
    AppendNumberAndTab(trace.templateNumber, line);
    AppendNumberAndTab(trace.randomNumbersTaken, line);
    line.append(trace.saying).append("\n");
    return output.Append(line);
}

bool PrintSaying(CSayingMaker& maker, COutputBuffer& output)
{
    std::string line = maker.MakeSaying();
    line.push_back('\n');
    return output.Append(line);
}

}  // namespace

bool PrintSayings(CSayingMaker& maker, std::uint64_t count, bool trace, COutputBuffer& output)
{
    for (std::uint64_t printed = 0; printed < count; ++printed) {
        if (!(trace ? PrintTracedSaying(maker, output) : PrintSaying(maker, output))) {
            return false;
        }
    }
    return output.Flush();
}

}  // namespace pondermill
