#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace pondermill {

// A user known only by number, that a test running as root hands what it makes to.
inline constexpr uid_t kOtherUser = 61235;

// Runs body in a child process and gives its exit status, or -1 if it did not exit.
int ExitStatusOfChild(const std::function<int()>& body);

// What another user may have where this user's program looks.
enum class AnotherUsers { PrivateFolder, File, WorldWritableFolder };

// Puts another user's folder or file at path, which must not exist yet. As root, it makes
// one and gives it to kOtherUser. Any other user cannot give a file away, so the process
// enters a user namespace of its own, where files of users it does not map (root's) show as
// another's, and a private mount shows one of root's there: "/" as a folder (0755),
// /etc/passwd as a file (0644), /tmp as a world-writable one. Call it in a child process
// (ExitStatusOfChild): the namespaces are the process's for good. Gives false where the
// system lets it do neither (no user namespaces, say), and the test cannot be made.
bool PutAnotherUsers(AnotherUsers what, const std::string& path);

// Why a test skips when PutAnotherUsers gives false.
inline constexpr char kNoAnotherUsers[] =
    "nothing shows as another user's here: no user namespaces (as in a chroot), or this user is the one root's "
    "files show as";

}  // namespace pondermill
