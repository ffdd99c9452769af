#include "another_users.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pondermill {

namespace {

bool WriteText(const char* path, const std::string& text)
{
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return written;
}

// Maps this user and group to themselves alone in a new user namespace, with a mount
// namespace whose mounts no other process sees.
bool EnterPrivateNamespaces()
{
    static bool entered = false;
    if (entered) {
        return true;
    }
    const std::string user = std::to_string(geteuid());
    const std::string group = std::to_string(getegid());
    entered = unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && WriteText("/proc/self/setgroups", "deny") &&
              WriteText("/proc/self/uid_map", user + " " + user + " 1") &&
              WriteText("/proc/self/gid_map", group + " " + group + " 1") &&
              mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return entered;
}

struct Made {
    bool folder;
    mode_t mode;
    const char* rootsOwn;  // what shows there for a user other than root
};

Made WhatIsMade(AnotherUsers what)
{
    switch (what) {
    case AnotherUsers::PrivateFolder:
        return {true, 0700, "/"};
    case AnotherUsers::File:
        return {false, 0600, "/etc/passwd"};
    case AnotherUsers::WorldWritableFolder:
        return {true, 0777, "/tmp"};
    }
    return {};
}

bool MakePlace(const std::string& path, const Made& made)
{
    if (made.folder) {
        return mkdir(path.c_str(), made.mode) == 0 && chmod(path.c_str(), made.mode) == 0;
    }
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, made.mode);
    return fd >= 0 && close(fd) == 0;
}

// Whether what stands at path is what was asked for, and not this user's.
bool IsAnotherUsers(const std::string& path, const Made& made)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && status.st_uid != geteuid() &&
           (made.folder ? S_ISDIR(status.st_mode) : S_ISREG(status.st_mode)) &&
           ((status.st_mode & S_IWOTH) != 0) == ((made.mode & S_IWOTH) != 0);
}

}  // namespace

int ExitStatusOfChild(const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(body());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool PutAnotherUsers(AnotherUsers what, const std::string& path)
{
    const Made made = WhatIsMade(what);
    if (geteuid() == 0) {
        return MakePlace(path, made) && chown(path.c_str(), kOtherUser, kOtherUser) == 0;
    }
    // With what is mounted below it: a user namespace may not uncover what those mounts hide.
    // Checked as it shows there: to the overflow user (nobody), root's files would show as its own.
    return EnterPrivateNamespaces() && MakePlace(path, made) &&
           mount(made.rootsOwn, path.c_str(), nullptr, MS_BIND | MS_REC, nullptr) == 0 && IsAnotherUsers(path, made);
}

}  // namespace pondermill
