#pragma once

// Starts the program: lets one copy of it run per session, runs the main dialog until it
// closes, and ends. The program's one argument says the session bus started it; Qt
// may still read its own from argv.
class CPondermillApp {
public:
    CPondermillApp(int& argc, char** argv);

    // Runs the program and gives its exit status: 0 after the dialog and when another copy
    // was running already, 1 when no window can be opened.
    int InitInstance();

private:
    int& m_argc;
    char** m_argv;
};
