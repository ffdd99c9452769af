#pragma once

#include <QVariantMap>
#include <optional>
#include <string>

namespace pondermill {

class CSessionInstance;

// Opens the window system and runs the dialog until it closes, then ends the process with
// status 0 at once, without tearing the window system down; returns 1 when no window can be
// opened. The dialog comes to the front with ownLaunch, the startup context the program was
// launched with, and again for each later launch that the session's first copy hears of
// through session (when there is one). busAddress is the session bus's, read before anything
// changed the environment. A copy startedByBus first waits, a bounded time, for the
// launcher's call that the bus started it for.
int RunWindow(int& argc, char** argv, const std::optional<std::string>& busAddress, CSessionInstance* session,
              const QVariantMap& ownLaunch, bool startedByBus);

}  // namespace pondermill
