#include "single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "percent_escape.h"

namespace pondermill {

namespace {

// Opens the lock file fileName in folder: a regular file of this user's, never a link put
// there. Gives the descriptor, or -1.
int OpenLockFile(const PrivateFolder& folder, const std::string& fileName)
{
    const int folderFd = OpenPrivateFolder(folder);
    if (folderFd < 0) {
        return -1;
    }
    const int fd = openat(folderFd, fileName.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    close(folderFd);
    struct stat status {};
    if (fd >= 0 && (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid())) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::string LockFileName(std::string_view name)
{
    return PercentEscaped(name, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") + ".lock";
}

CSingleInstanceGuard::CSingleInstanceGuard(std::string_view name)
    : CSingleInstanceGuard(name, PrivateFolderCandidates())
{
}

CSingleInstanceGuard::CSingleInstanceGuard(std::string_view name, const std::vector<PrivateFolder>& folders)
{
    const std::string fileName = LockFileName(name);
    // A folder where the lock cannot be set up (read-only, say) gives way to the next, so the
    // guard fails open only when every folder does.
    for (const PrivateFolder& folder : folders) {
        m_lockFd = OpenLockFile(folder, fileName);
        if (m_lockFd < 0) {
            continue;
        }
        if (flock(m_lockFd, LOCK_EX | LOCK_NB) == 0) {
            return;
        }
        if (errno == EWOULDBLOCK) {
            m_anotherCopyRuns = true;
            return;
        }
        close(m_lockFd);
        m_lockFd = -1;
    }
}

CSingleInstanceGuard::~CSingleInstanceGuard()
{
    if (m_lockFd >= 0) {
        close(m_lockFd);
    }
}

}  // namespace pondermill
