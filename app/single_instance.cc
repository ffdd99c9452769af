#include "single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace pondermill {

namespace {

// A directory we may keep a lock in: ours, and writable by no one else, so no one else
// can plant or swap the lock file.
bool IsPrivateDirectory(const struct stat& status)
{
    return S_ISDIR(status.st_mode) && status.st_uid == geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool IsUsableRuntimeDir(const char* runtimeDir)
{
    struct stat status {};
    return runtimeDir != nullptr && runtimeDir[0] == '/' && stat(runtimeDir, &status) == 0 &&
           IsPrivateDirectory(status);
}

// fallbackParent/pondermill-<uid>, made if missing; lstat so a symlink put there is refused.
std::string PrivateFallbackDirectory(const std::string& fallbackParent)
{
    const std::string directory = fallbackParent + "/pondermill-" + std::to_string(geteuid());
    if (mkdir(directory.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        return {};
    }
    struct stat status {};
    if (lstat(directory.c_str(), &status) != 0 || !IsPrivateDirectory(status)) {
        return {};
    }
    return directory;
}

}  // namespace

std::string UserLockDirectory(const char* runtimeDir, const std::string& fallbackParent)
{
    return IsUsableRuntimeDir(runtimeDir) ? std::string(runtimeDir) : PrivateFallbackDirectory(fallbackParent);
}

std::string UserLockDirectory() { return UserLockDirectory(std::getenv("XDG_RUNTIME_DIR"), "/tmp"); }

std::string LockFileName(std::string_view name)
{
    static constexpr std::string_view kKeptBytes = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string fileName;
    for (const char c : name) {
        if (kKeptBytes.find(c) != std::string_view::npos) {
            fileName += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            fileName += '%';
            fileName += kHexDigits[byte >> 4];
            fileName += kHexDigits[byte & 0xF];
        }
    }
    return fileName + ".lock";
}

CSingleInstanceGuard::CSingleInstanceGuard(std::string_view name)
{
    const std::string directory = UserLockDirectory();
    if (directory.empty()) {
        return;
    }
    const std::string path = directory + "/" + LockFileName(name);
    m_lockFd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (m_lockFd < 0) {
        return;
    }
    struct stat status {};
    if (fstat(m_lockFd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid()) {
        return;
    }
    if (flock(m_lockFd, LOCK_EX | LOCK_NB) == 0) {
        m_state = SingleInstanceState::FirstCopy;
    } else if (errno == EWOULDBLOCK) {
        m_state = SingleInstanceState::AnotherCopyRuns;
    }
}

CSingleInstanceGuard::~CSingleInstanceGuard()
{
    if (m_lockFd >= 0) {
        close(m_lockFd);
    }
}

}  // namespace pondermill
