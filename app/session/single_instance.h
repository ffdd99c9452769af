#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "private_folder.h"

namespace pondermill {

// Marks the running copy of the program for its user where there is no session bus to do
// it: an advisory lock on a file in a private folder, held for as long as this object lives.
// The kernel drops the lock with the process however it ends, so not even a killed copy
// leaves a stale lock behind. Knows nothing of Qt, so it can be checked before the program
// connects to the display.
class CSingleInstanceGuard {
public:
    // Takes the lock named name in the first of this user's private folders (see
    // PrivateFolderCandidates) where it can be set up.
    explicit CSingleInstanceGuard(std::string_view name);
    CSingleInstanceGuard(std::string_view name, const std::vector<PrivateFolder>& folders);
    ~CSingleInstanceGuard();
    CSingleInstanceGuard(const CSingleInstanceGuard&) = delete;
    CSingleInstanceGuard& operator=(const CSingleInstanceGuard&) = delete;

    // True when another process of the same user holds the lock. False in the first copy,
    // and where no lock could be set up anywhere: the program then runs unguarded.
    bool AnotherCopyRuns() const { return m_anotherCopyRuns; }

private:
    int m_lockFd = -1;
    bool m_anotherCopyRuns = false;
};

// The file name of a lock: letters, digits, '_' and '-' stay, every other byte becomes
// %XX, so no two names share a file and no name leads out of the folder.
std::string LockFileName(std::string_view name);

}  // namespace pondermill
