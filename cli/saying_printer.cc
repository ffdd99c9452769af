#include "saying_printer.h"

#include <charconv>

#include "output_buffer.h"
#include "saying_maker.h"

namespace pondermill {

namespace {

bool AppendNumberAndTab(int number, COutputBuffer& output)
{
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits - 1, number).ptr;
    *end++ = '\t';
    return output.Append({digits, static_cast<std::size_t>(end - digits)});
}

bool PrintTracedSaying(CSayingMaker& maker, COutputBuffer& output)
{
    const SayingTrace trace = maker.MakeTracedSaying();
    return AppendNumberAndTab(trace.templateNumber, output) && AppendNumberAndTab(trace.randomNumbersTaken, output) &&
           output.Append(trace.saying) && output.Append("\n");
}

bool PrintSaying(CSayingMaker& maker, COutputBuffer& output)
{
    return output.Append(maker.MakeSaying()) && output.Append("\n");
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
