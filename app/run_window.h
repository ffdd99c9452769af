#pragma once

namespace pondermill {

class CSessionInstance;

// Opens the window system and runs the dialog until it closes, then ends the process with
// status 0 at once, without tearing the window system down; returns 1 when no window can be
// opened. A later launch that the session's first copy hears of through session (when there
// is one) brings the dialog to the front.
int RunWindow(int& argc, char** argv, CSessionInstance* session);

}  // namespace pondermill
