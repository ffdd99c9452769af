#pragma once

#include <string>
#include <vector>

namespace pondermill {

// A folder of this user's that no one else may write to, so no one else can plant, swap or
// remove what is kept there.
struct PrivateFolder {
    std::string path;
    // The program's own folder, made private when missing; any other folder must exist already.
    bool ours = false;

    bool operator==(const PrivateFolder&) const = default;
};

// This user's private folders, best first: the session's runtime folder (runtimeDir), the
// program's folder in the user's cache (cacheHome/pondermill, cacheHome defaulting to
// home/.cache) and tmp/pondermill-<uid>. Relative or empty paths are left out, as the base
// directory rules ask.
std::vector<PrivateFolder> PrivateFolderCandidates(const char* runtimeDir, const char* cacheHome, const char* home,
                                                   const std::string& tmp);
// The same from this process's $XDG_RUNTIME_DIR, $XDG_CACHE_HOME and $HOME, with /tmp.
std::vector<PrivateFolder> PrivateFolderCandidates();

// Opens folder for use with the *at() calls, making it first when it is ours and missing,
// and checks that it is a directory of this user's that no one else may write to. Ours is
// opened without following a symbolic link. Gives the descriptor, or -1.
int OpenPrivateFolder(const PrivateFolder& folder);

}  // namespace pondermill
