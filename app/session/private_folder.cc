#include "private_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace pondermill {

namespace {

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// Makes path, and its parent when that is missing too (a fresh ~/.cache), private to this user.
void MakeFolder(const std::string& path)
{
    const std::string parent = path.substr(0, path.find_last_of('/'));
    if (!parent.empty()) {
        mkdir(parent.c_str(), S_IRWXU);
    }
    mkdir(path.c_str(), S_IRWXU);
}

}  // namespace

std::vector<PrivateFolder> PrivateFolderCandidates(const char* runtimeDir, const char* cacheHome, const char* home,
                                                   const std::string& tmp)
{
    std::vector<PrivateFolder> folders;
    if (IsAbsolute(runtimeDir)) {
        folders.push_back({.path = runtimeDir, .ours = false});
    }
    if (IsAbsolute(cacheHome)) {
        folders.push_back({.path = std::string(cacheHome) + "/pondermill", .ours = true});
    } else if (IsAbsolute(home)) {
        folders.push_back({.path = std::string(home) + "/.cache/pondermill", .ours = true});
    }
    folders.push_back({.path = tmp + "/pondermill-" + std::to_string(geteuid()), .ours = true});
    return folders;
}

std::vector<PrivateFolder> PrivateFolderCandidates()
{
    return PrivateFolderCandidates(std::getenv("XDG_RUNTIME_DIR"), std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"),
                                   "/tmp");
}

int OpenPrivateFolder(const PrivateFolder& folder)
{
    if (folder.ours) {
        MakeFolder(folder.path);
    }
    const int fd = open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (folder.ours ? O_NOFOLLOW : 0));
    if (fd < 0) {
        return -1;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid() ||
        (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace pondermill
