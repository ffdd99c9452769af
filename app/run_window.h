#pragma once

namespace pondermill {

class CSessionInstance;

// Opens the window system and runs the dialog until it closes; gives the program's exit
// status: 0, or 1 when no window can be opened. A later launch that the session's first
// copy hears of through session (when there is one) brings the dialog to the front.
int RunWindow(int& argc, char** argv, CSessionInstance* session);

}  // namespace pondermill
