#pragma once

#include <string>
#include <string_view>

namespace pondermill {

enum class SingleInstanceState {
    FirstCopy,         // this process holds the lock
    AnotherCopyRuns,   // another process of the same user holds it
    GuardUnavailable,  // the lock could not be set up; the program runs unguarded
};

// Marks the running copy of the program for its user: an advisory lock on a private file,
// held for as long as this object lives. The kernel drops the lock with the process however
// it ends, so not even a killed copy leaves a stale lock behind. Knows nothing of Qt, so it
// can be checked before the program connects to the display.
class CSingleInstanceGuard {
public:
    // Takes the lock named name in this user's lock directory (see UserLockDirectory).
    explicit CSingleInstanceGuard(std::string_view name);
    ~CSingleInstanceGuard();
    CSingleInstanceGuard(const CSingleInstanceGuard&) = delete;
    CSingleInstanceGuard& operator=(const CSingleInstanceGuard&) = delete;

    SingleInstanceState State() const { return m_state; }
    bool AnotherCopyRuns() const { return m_state == SingleInstanceState::AnotherCopyRuns; }

private:
    int m_lockFd = -1;
    SingleInstanceState m_state = SingleInstanceState::GuardUnavailable;
};

// The directory for this user's lock files: runtimeDir ($XDG_RUNTIME_DIR) when it is an
// absolute path to a directory of ours that no one else may write to, else
// fallbackParent/pondermill-<uid>, created private if it is missing. Empty when neither
// can be trusted.
std::string UserLockDirectory(const char* runtimeDir, const std::string& fallbackParent);
// The same for this process: $XDG_RUNTIME_DIR, falling back under /tmp.
std::string UserLockDirectory();

// The file name of a lock: letters, digits, '_' and '-' stay, every other byte becomes
// %XX, so no two names share a file and no name leads out of the directory.
std::string LockFileName(std::string_view name);

}  // namespace pondermill
