#include "no_window_report.h"

#include <cstdio>

namespace pondermill {

void ReportNoWindow(const std::string& why)
{
    std::fprintf(stderr, "pondermill: cannot open a window: %s\n", why.c_str());
}

}  // namespace pondermill
