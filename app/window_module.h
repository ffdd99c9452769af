#pragma once

#include "window_main.h"

// Loads the window module that lies beside the program (see window_main.h) and runs the
// window with it; gives the program's exit status. A module that cannot be loaded is
// reported as a window that cannot be opened, in one line, with status 1.
int RunWindowModule(int& argc, char** argv, const ActivationSubscription& subscribe);
