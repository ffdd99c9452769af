#include "single_instance.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <ios>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "another_users.h"
#include "scoped_environment_variable.h"
#include "test_folders.h"

namespace pondermill {
namespace {

namespace fs = std::filesystem;

// A name of the tests' own, so they never meet a running Pondermill.
constexpr char kName[] = "single instance test!";
// A user known only by number, that a test running as root runs the program as: root may
// write to a read-only folder.
constexpr uid_t kUser = 61234;

// The user a test runs the program as.
uid_t UserUnderTest() { return geteuid() == 0 ? kUser : geteuid(); }

// What ExitStatusAsUser gives when its preparation could not be made.
constexpr int kNotPrepared = 125;

// Runs prepare and then body in a child process, body as user; as another user, with no
// supplementary groups. Gives body's exit status, kNotPrepared if prepare gave false.
int ExitStatusAsUser(uid_t user, const std::function<bool()>& prepare, const std::function<int()>& body)
{
    return ExitStatusOfChild([&] {
        if (!prepare() ||
            (user != geteuid() && (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0))) {
            return kNotPrepared;
        }
        return body();
    });
}

// What becomes of a copy of the program started now.
enum StartedCopy { kRuns = 0, kKeptOut = 1 };

// What becomes of a copy started now with folders, in a process of its own; -1 if it did not
// exit.
int StartInAnotherProcess(const std::vector<PrivateFolder>& folders)
{
    return ExitStatusOfChild([&] { return CSingleInstanceGuard(kName, folders).AnotherCopyRuns() ? kKeptOut : kRuns; });
}

// Whether path exists and is locked, so that no file description of our own can lock it.
bool IsLocked(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool locked = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return locked;
}

void WriteFile(const std::string& path) { close(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600)); }

// Each test has a user's runtime folder, home and /tmp of its own, which other users can
// reach when a test runs as root.
class SingleInstanceGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_base = MakeTemporaryFolder("pondermill-guard-test");
        ASSERT_FALSE(m_base.empty());
        fs::permissions(m_base, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        m_runtimeDir = MakeDirectory(m_base + "/runtime", fs::perms::owner_all);
        m_home = MakeDirectory(m_base + "/home", fs::perms::owner_all);
        m_tmp = MakeDirectory(m_base + "/tmp", fs::perms::all | fs::perms::sticky_bit);
    }

    void TearDown() override
    {
        fs::permissions(m_runtimeDir, fs::perms::owner_all);
        fs::remove_all(m_base);
    }

    // The folders the guard tries, as the program finds them from its environment.
    std::vector<PrivateFolder> Folders() const
    {
        return PrivateFolderCandidates(m_runtimeDir.c_str(), nullptr, m_home.c_str(), m_tmp);
    }
    std::string LockPath() const { return m_runtimeDir + "/" + LockFileName(kName); }
    std::string CacheLockPath() const { return m_home + "/.cache/pondermill/" + LockFileName(kName); }

    // Hands the runtime folder and home to user, for a test that runs as that user.
    void GiveFoldersTo(uid_t user) const
    {
        if (user == geteuid()) {
            return;
        }
        for (const std::string& folder : {m_runtimeDir, m_home}) {
            ASSERT_EQ(chown(folder.c_str(), user, user), 0) << folder;
        }
    }

    std::string m_base;
    std::string m_runtimeDir;
    std::string m_home;
    std::string m_tmp;
};

TEST_F(SingleInstanceGuardTest, FirstCopyLocksAPrivateFileInTheRuntimeFolder)
{
    const CSingleInstanceGuard guard(kName, Folders());

    EXPECT_FALSE(guard.AnotherCopyRuns());
    struct stat status {};
    ASSERT_EQ(lstat(LockPath().c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_uid, geteuid());
    EXPECT_EQ(status.st_mode & 0777 & ~0600u, 0u) << std::oct << (status.st_mode & 0777);
    EXPECT_TRUE(IsLocked(LockPath()));
}

TEST_F(SingleInstanceGuardTest, SecondCopyEndsWhileTheFirstRunsAndLeavesItUntouched)
{
    std::optional<CSingleInstanceGuard> first(std::in_place, kName, Folders());
    ASSERT_FALSE(first->AnotherCopyRuns());

    EXPECT_EQ(StartInAnotherProcess(Folders()), kKeptOut);
    EXPECT_EQ(StartInAnotherProcess(Folders()), kKeptOut) << "the second copy freed the lock";
    EXPECT_TRUE(IsLocked(LockPath())) << "the first copy lost its lock";

    first.reset();
    EXPECT_EQ(StartInAnotherProcess(Folders()), kRuns) << "the lock outlived the first copy";
}

TEST_F(SingleInstanceGuardTest, TakesItsFoldersFromTheEnvironment)
{
    const CScopedEnvironmentVariable runtimeDir("XDG_RUNTIME_DIR", m_runtimeDir.c_str());

    const CSingleInstanceGuard guard(kName);

    EXPECT_TRUE(IsLocked(LockPath()));
}

TEST_F(SingleInstanceGuardTest, KilledFirstCopyLeavesNoStaleLock)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const CSingleInstanceGuard guard(kName, Folders());
        const char keptOut = guard.AnotherCopyRuns() ? 1 : 0;
        if (write(ready[1], &keptOut, 1) != 1) {
            _exit(1);
        }
        for (;;) {
            pause();
        }
    }
    close(ready[1]);
    char holderKeptOut = -1;
    ASSERT_EQ(read(ready[0], &holderKeptOut, 1), 1);
    close(ready[0]);
    ASSERT_EQ(holderKeptOut, 0);
    EXPECT_TRUE(CSingleInstanceGuard(kName, Folders()).AnotherCopyRuns());

    ASSERT_EQ(kill(holder, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    ASSERT_TRUE(WIFSIGNALED(status));

    const CSingleInstanceGuard next(kName, Folders());
    EXPECT_FALSE(next.AnotherCopyRuns());
    EXPECT_TRUE(IsLocked(LockPath()));
}

TEST_F(SingleInstanceGuardTest, CopiesStartedTogetherYieldExactlyOneFirstCopy)
{
    constexpr int kCopies = 8;
    int start[2];
    int results[2];
    int release[2];
    ASSERT_EQ(pipe(start), 0);
    ASSERT_EQ(pipe(results), 0);
    ASSERT_EQ(pipe(release), 0);
    std::vector<pid_t> copies;
    for (int i = 0; i < kCopies; ++i) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // All wait for the start pipe to close, then race for the lock and hold on to
            // what they got until every copy has tried.
            close(start[1]);
            close(release[1]);
            char byte;
            (void)!read(start[0], &byte, 1);
            const CSingleInstanceGuard guard(kName, Folders());
            const char keptOut = guard.AnotherCopyRuns() ? 1 : 0;
            (void)!write(results[1], &keptOut, 1);
            (void)!read(release[0], &byte, 1);
            _exit(0);
        }
        copies.push_back(pid);
    }
    close(start[0]);
    close(start[1]);
    int firstCopies = 0;
    int secondCopies = 0;
    for (int i = 0; i < kCopies; ++i) {
        char keptOut = -1;
        ASSERT_EQ(read(results[0], &keptOut, 1), 1);
        firstCopies += keptOut == 0;
        secondCopies += keptOut == 1;
    }
    close(release[1]);
    for (const pid_t pid : copies) {
        waitpid(pid, nullptr, 0);
    }
    EXPECT_EQ(firstCopies, 1);
    EXPECT_EQ(secondCopies, kCopies - 1);
}

TEST_F(SingleInstanceGuardTest, MovesOnFromASymbolicLinkInPlaceOfTheLockFile)
{
    const std::string existingTarget = m_runtimeDir + "/existing-target";
    const std::string missingTarget = m_runtimeDir + "/missing-target";
    WriteFile(existingTarget);
    for (const std::string& target : {existingTarget, missingTarget}) {
        SCOPED_TRACE(target);
        fs::remove(LockPath());
        fs::create_symlink(target, LockPath());

        const CSingleInstanceGuard guard(kName, Folders());

        EXPECT_FALSE(guard.AnotherCopyRuns());
        EXPECT_TRUE(IsLocked(CacheLockPath()));
        EXPECT_TRUE(fs::is_symlink(LockPath()));
        EXPECT_FALSE(IsLocked(existingTarget)) << "the link's target was locked";
    }
    EXPECT_FALSE(fs::exists(missingTarget)) << "the link's target was created";
}

// Ways the lock cannot be set up in the runtime folder. In each, the lock moves to the next
// folder and still keeps a second copy out.
struct RuntimeFolderFault {
    const char* name;
    // Gives false where this process cannot bring the fault about.
    bool (*bringAbout)(const std::string& runtimeDir, const std::string& lockPath);
};

void PrintTo(const RuntimeFolderFault& fault, std::ostream* out) { *out << fault.name; }

class RuntimeFolderFaultTest : public SingleInstanceGuardTest,
                               public ::testing::WithParamInterface<RuntimeFolderFault> {};

TEST_P(RuntimeFolderFaultTest, TheNextFolderHoldsTheLock)
{
    const uid_t user = UserUnderTest();
    GiveFoldersTo(user);

    enum Outcome { kHeld = 0, kNotTheFirstCopy, kNotInTheCacheFolder, kSecondCopyNotRefused };
    const auto bringAbout = [this] { return GetParam().bringAbout(m_runtimeDir, LockPath()); };
    const int outcome = ExitStatusAsUser(user, bringAbout, [this]() -> int {
        const CSingleInstanceGuard first(kName, Folders());
        if (first.AnotherCopyRuns()) {
            return kNotTheFirstCopy;
        }
        if (!IsLocked(CacheLockPath())) {
            return kNotInTheCacheFolder;
        }
        return StartInAnotherProcess(Folders()) == kKeptOut ? kHeld : kSecondCopyNotRefused;
    });

    if (outcome == kNotPrepared) {
        GTEST_SKIP() << kNoAnotherUsers;
    }
    EXPECT_EQ(outcome, kHeld) << "1: not the first copy, 2: lock not in the cache folder, 3: second copy not refused";
}

INSTANTIATE_TEST_SUITE_P(SingleInstance, RuntimeFolderFaultTest,
                         ::testing::Values(RuntimeFolderFault{"ReadOnly",
                                                              [](const std::string& runtimeDir, const std::string&) {
                                                                  return chmod(runtimeDir.c_str(), 0500) == 0;
                                                              }},
                                           RuntimeFolderFault{"LockPathIsADirectory",
                                                              [](const std::string&, const std::string& lockPath) {
                                                                  return mkdir(lockPath.c_str(), 0700) == 0;
                                                              }},
                                           RuntimeFolderFault{"LockPathIsAFifo",
                                                              [](const std::string&, const std::string& lockPath) {
                                                                  return mkfifo(lockPath.c_str(), 0600) == 0;
                                                              }},
                                           RuntimeFolderFault{"LockFileBelongsToAnotherUser",
                                                              [](const std::string&, const std::string& lockPath) {
                                                                  return PutAnotherUsers(AnotherUsers::File, lockPath);
                                                              }}),
                         [](const ::testing::TestParamInfo<RuntimeFolderFault>& info) {
                             return std::string(info.param.name);
                         });

// What another local user may put in /tmp where the program's folder would go.
struct PlantedPath {
    const char* name;
    // Gives false where this process cannot plant it.
    bool (*plant)(const std::string& path, const std::string& elsewhere);
};

void PrintTo(const PlantedPath& planted, std::ostream* out) { *out << planted.name; }

class PlantedPathTest : public SingleInstanceGuardTest, public ::testing::WithParamInterface<PlantedPath> {};

TEST_P(PlantedPathTest, DoesNotSwitchTheGuardOff)
{
    // The user has no runtime folder, as in a shell started with su.
    const uid_t user = UserUnderTest();
    GiveFoldersTo(user);
    const std::string planted = m_tmp + "/pondermill-" + std::to_string(user);
    const std::string elsewhere = m_tmp + "/elsewhere";

    enum Outcome { kHeld = 0, kNotTheFirstCopy, kSecondCopyNotRefused };
    const auto plant = [&] { return GetParam().plant(planted, elsewhere); };
    const int outcome = ExitStatusAsUser(user, plant, [this]() -> int {
        // As the program finds them: the planted path is the last.
        const std::vector<PrivateFolder> folders = PrivateFolderCandidates(nullptr, nullptr, m_home.c_str(), m_tmp);
        const CSingleInstanceGuard first(kName, folders);
        if (first.AnotherCopyRuns()) {
            return kNotTheFirstCopy;
        }
        return StartInAnotherProcess(folders) == kKeptOut ? kHeld : kSecondCopyNotRefused;
    });

    if (outcome == kNotPrepared) {
        GTEST_SKIP() << kNoAnotherUsers;
    }
    EXPECT_EQ(outcome, kHeld) << "1: not the first copy, 2: second copy not refused";
    EXPECT_FALSE(fs::exists(elsewhere + "/" + LockFileName(kName))) << "the lock went where the other user pointed";
}

INSTANTIATE_TEST_SUITE_P(
    SingleInstance, PlantedPathTest,
    ::testing::Values(PlantedPath{"SymbolicLink",
                                  [](const std::string& path, const std::string& elsewhere) {
                                      // Whose link it is counts only where links are followed.
                                      MakeDirectory(elsewhere, fs::perms::all);
                                      fs::create_directory_symlink(elsewhere, path);
                                      return geteuid() != 0 || lchown(path.c_str(), kOtherUser, kOtherUser) == 0;
                                  }},
                      PlantedPath{"File", [](const std::string& path,
                                             const std::string&) { return PutAnotherUsers(AnotherUsers::File, path); }},
                      PlantedPath{"WorldWritableFolder",
                                  [](const std::string& path, const std::string&) {
                                      return PutAnotherUsers(AnotherUsers::WorldWritableFolder, path);
                                  }}),
    [](const ::testing::TestParamInfo<PlantedPath>& info) { return std::string(info.param.name); });

TEST_F(SingleInstanceGuardTest, LetsTheProgramRunWhenNoFolderWillDo)
{
    const std::vector<PrivateFolder> folders = {{.path = m_base + "/missing", .ours = false},
                                                {.path = m_base + "/missing/parent/pondermill", .ours = true}};

    const CSingleInstanceGuard guard(kName, folders);

    EXPECT_FALSE(guard.AnotherCopyRuns());
    EXPECT_EQ(StartInAnotherProcess(folders), kRuns) << "a lock was held somewhere";
    EXPECT_FALSE(fs::exists(m_base + "/missing"));
}

TEST(LockFileName, KeepsSafeCharactersAndEscapesTheRest)
{
    const std::pair<std::string, std::string> cases[] = {
        {"RANDOM_PONDERMILL_SIMPLIFIED_ISH!!!!", "RANDOM_PONDERMILL_SIMPLIFIED_ISH%21%21%21%21.lock"},
        {"../etc/passwd", "%2E%2E%2Fetc%2Fpasswd.lock"},
        {"a b-c_d", "a%20b-c_d.lock"},
        {"%21", "%2521.lock"},  // differs from the file of "!"
        {"caf\xE9", "caf%E9.lock"},
    };
    for (const auto& [name, fileName] : cases) {
        EXPECT_EQ(LockFileName(name), fileName);
    }
}

}  // namespace
}  // namespace pondermill
