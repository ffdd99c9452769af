#include "saying_printer.h"

#include <string>

#include "decimal_number.h"
#include "output_buffer.h"
#include "saying_maker.h"

namespace pondermill {

namespace {

// Composes the next line in line, which is reused so that a line costs no allocation; a
// traced saying is composed in saying first, as its cost leads the line.
void ComposeLine(CSayingMaker& maker, bool trace, std::string& line, std::string& saying)
{
    line.clear();
    if (trace) {
        saying.clear();
        const SayingCost cost = maker.AppendSaying(saying);
        AppendDecimalAndTab(cost.templateNumber, line);
        AppendDecimalAndTab(cost.randomNumbersTaken, line);
        line += saying;
    } else {
        maker.AppendSaying(line);
    }
    line.push_back('\n');
}

}  // namespace

bool PrintSayings(CSayingMaker& maker, std::uint64_t count, bool trace, COutputBuffer& output)
{
    std::string line;
    std::string saying;
    for (std::uint64_t printed = 0; printed < count; ++printed) {
        ComposeLine(maker, trace, line, saying);
        // The output takes whole lines only.
        if (!output.Append(line)) {
            return false;
        }
    }
    return output.Flush();
}

}  // namespace pondermill
