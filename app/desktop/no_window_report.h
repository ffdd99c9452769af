#pragma once

#include <string>

namespace pondermill {

// Prints the one line that says why no window can be opened: "pondermill: cannot open a
// window: " and why.
void ReportNoWindow(const std::string& why);

}  // namespace pondermill
