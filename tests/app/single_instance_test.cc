#include "single_instance.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "scoped_environment_variable.h"

namespace pondermill {
namespace {

namespace fs = std::filesystem;

// A name of the tests' own, so they never meet a running Pondermill.
constexpr char kName[] = "single instance test!";
constexpr uid_t kOtherUser = 65534;

// Runs body in a child process and gives its exit status, or -1 if it did not exit.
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

// What a copy of the program started now, in a process of its own, would find.
SingleInstanceState StateInAnotherProcess()
{
    return static_cast<SingleInstanceState>(
        ExitStatusOfChild([] { return static_cast<int>(CSingleInstanceGuard(kName).State()); }));
}

// Whether a lock could be taken on path right now, through a file description of our own.
bool CanLock(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool locked = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0) {
        close(fd);
    }
    return locked;
}

void WriteFile(const std::string& path) { close(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600)); }

// Each test gets a private runtime directory of its own as $XDG_RUNTIME_DIR.
class SingleInstanceGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "pondermill-guard-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_runtimeDir = pattern;
        m_runtimeDirVariable.emplace("XDG_RUNTIME_DIR", m_runtimeDir.c_str());
    }

    void TearDown() override
    {
        m_runtimeDirVariable.reset();
        fs::permissions(m_runtimeDir, fs::perms::owner_all);
        fs::remove_all(m_runtimeDir);
    }

    std::string LockPath() const { return m_runtimeDir + "/" + LockFileName(kName); }

    std::string m_runtimeDir;
    std::optional<CScopedEnvironmentVariable> m_runtimeDirVariable;
};

TEST_F(SingleInstanceGuardTest, FirstCopyLocksAPrivateFileInTheRuntimeDirectory)
{
    const CSingleInstanceGuard guard(kName);

    EXPECT_EQ(guard.State(), SingleInstanceState::FirstCopy);
    EXPECT_FALSE(guard.AnotherCopyRuns());
    struct stat status {};
    ASSERT_EQ(lstat(LockPath().c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_uid, geteuid());
    EXPECT_EQ(status.st_mode & 0777 & ~0600u, 0u) << std::oct << (status.st_mode & 0777);
    EXPECT_FALSE(CanLock(LockPath()));
}

TEST_F(SingleInstanceGuardTest, SecondCopyEndsWhileTheFirstRunsAndLeavesItUntouched)
{
    std::optional<CSingleInstanceGuard> first(std::in_place, kName);
    ASSERT_EQ(first->State(), SingleInstanceState::FirstCopy);

    EXPECT_EQ(StateInAnotherProcess(), SingleInstanceState::AnotherCopyRuns);
    EXPECT_EQ(StateInAnotherProcess(), SingleInstanceState::AnotherCopyRuns) << "the second copy freed the lock";
    EXPECT_EQ(first->State(), SingleInstanceState::FirstCopy);

    first.reset();
    EXPECT_EQ(StateInAnotherProcess(), SingleInstanceState::FirstCopy) << "the lock outlived the first copy";
}

TEST_F(SingleInstanceGuardTest, KilledFirstCopyLeavesNoStaleLock)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const CSingleInstanceGuard guard(kName);
        const char state = static_cast<char>(guard.State());
        if (write(ready[1], &state, 1) != 1) {
            _exit(1);
        }
        for (;;) {
            pause();
        }
    }
    close(ready[1]);
    char holderState = -1;
    ASSERT_EQ(read(ready[0], &holderState, 1), 1);
    close(ready[0]);
    ASSERT_EQ(holderState, static_cast<char>(SingleInstanceState::FirstCopy));
    EXPECT_EQ(CSingleInstanceGuard(kName).State(), SingleInstanceState::AnotherCopyRuns);

    ASSERT_EQ(kill(holder, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(CSingleInstanceGuard(kName).State(), SingleInstanceState::FirstCopy);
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
            const CSingleInstanceGuard guard(kName);
            const char state = static_cast<char>(guard.State());
            (void)!write(results[1], &state, 1);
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
        char state = -1;
        ASSERT_EQ(read(results[0], &state, 1), 1);
        firstCopies += state == static_cast<char>(SingleInstanceState::FirstCopy);
        secondCopies += state == static_cast<char>(SingleInstanceState::AnotherCopyRuns);
    }
    close(release[1]);
    for (const pid_t pid : copies) {
        waitpid(pid, nullptr, 0);
    }
    EXPECT_EQ(firstCopies, 1);
    EXPECT_EQ(secondCopies, kCopies - 1);
}

TEST_F(SingleInstanceGuardTest, RefusesASymbolicLinkInPlaceOfTheLockFile)
{
    const std::string existingTarget = m_runtimeDir + "/existing-target";
    const std::string missingTarget = m_runtimeDir + "/missing-target";
    WriteFile(existingTarget);
    for (const std::string& target : {existingTarget, missingTarget}) {
        SCOPED_TRACE(target);
        fs::remove(LockPath());
        fs::create_symlink(target, LockPath());

        const CSingleInstanceGuard guard(kName);

        EXPECT_EQ(guard.State(), SingleInstanceState::GuardUnavailable);
        EXPECT_FALSE(guard.AnotherCopyRuns()) << "the program must still run";
        EXPECT_TRUE(fs::is_symlink(LockPath()));
    }
    EXPECT_TRUE(CanLock(existingTarget)) << "the link's target was locked";
    EXPECT_FALSE(fs::exists(missingTarget)) << "the link's target was created";
}

// Ways the lock cannot be set up; in each the program runs unguarded.
struct SetupFailure {
    const char* name;
    // Spoils the set-up; false when this process cannot bring the failure about.
    bool (*spoil)(const std::string& runtimeDir, const std::string& lockPath);
};

void PrintTo(const SetupFailure& failure, std::ostream* out) { *out << failure.name; }

class GuardSetupFailureTest : public SingleInstanceGuardTest, public ::testing::WithParamInterface<SetupFailure> {};

TEST_P(GuardSetupFailureTest, LetsTheProgramRun)
{
    if (!GetParam().spoil(m_runtimeDir, LockPath())) {
        GTEST_SKIP() << "cannot bring this failure about as user " << geteuid();
    }

    const CSingleInstanceGuard guard(kName);

    EXPECT_EQ(guard.State(), SingleInstanceState::GuardUnavailable);
    EXPECT_FALSE(guard.AnotherCopyRuns());
}

INSTANTIATE_TEST_SUITE_P(
    SingleInstance, GuardSetupFailureTest,
    ::testing::Values(SetupFailure{"LockPathIsADirectory",
                                   [](const std::string&, const std::string& lockPath) {
                                       return fs::create_directory(lockPath);
                                   }},
                      SetupFailure{"LockPathIsAFifo",
                                   [](const std::string&, const std::string& lockPath) {
                                       return mkfifo(lockPath.c_str(), 0600) == 0;
                                   }},
                      SetupFailure{"RuntimeDirectoryIsReadOnly",
                                   [](const std::string& runtimeDir, const std::string&) {
                                       fs::permissions(runtimeDir, fs::perms::owner_read | fs::perms::owner_exec);
                                       return access(runtimeDir.c_str(), W_OK) != 0;  // root may write anyway
                                   }},
                      SetupFailure{"LockFileBelongsToAnotherUser",
                                   [](const std::string&, const std::string& lockPath) {
                                       WriteFile(lockPath);
                                       return chown(lockPath.c_str(), kOtherUser, kOtherUser) == 0;
                                   }}),
    [](const ::testing::TestParamInfo<SetupFailure>& info) { return std::string(info.param.name); });

TEST_F(SingleInstanceGuardTest, FallsBackToAPrivateDirectoryUnderTmpWhenXdgRuntimeDirIsUnset)
{
    unsetenv("XDG_RUNTIME_DIR");
    const std::string expected = "/tmp/pondermill-" + std::to_string(geteuid());

    ASSERT_EQ(UserLockDirectory(), expected);
    {
        const CSingleInstanceGuard guard(kName);
        EXPECT_EQ(guard.State(), SingleInstanceState::FirstCopy);
        EXPECT_EQ(StateInAnotherProcess(), SingleInstanceState::AnotherCopyRuns);
        EXPECT_TRUE(fs::is_regular_file(expected + "/" + LockFileName(kName)));
    }
    fs::remove(expected + "/" + LockFileName(kName));
}

// How the lock directory is chosen, with the fallback parent inside the test's directory.
struct DirectoryCase {
    const char* name;
    // Prepares the case inside base and gives $XDG_RUNTIME_DIR's value, or nullopt when unset.
    // Sets applicable to false when this process cannot bring the case about.
    std::optional<std::string> (*prepare)(const std::string& base, bool& applicable);
    enum class Expect { RuntimeDir, Fallback, None } expect;
};

std::string FallbackIn(const std::string& base) { return base + "/tmp/pondermill-" + std::to_string(geteuid()); }

std::string MakeDirectory(const std::string& path, fs::perms perms)
{
    fs::create_directories(path);
    fs::permissions(path, perms);
    return path;
}

void PrintTo(const DirectoryCase& directoryCase, std::ostream* out) { *out << directoryCase.name; }

class LockDirectoryTest : public SingleInstanceGuardTest, public ::testing::WithParamInterface<DirectoryCase> {};

TEST_P(LockDirectoryTest, IsTheRuntimeDirectoryOrAPrivateFallback)
{
    const std::string base = m_runtimeDir + "/case";
    fs::create_directories(base + "/tmp");
    bool applicable = true;
    const std::optional<std::string> runtimeDir = GetParam().prepare(base, applicable);
    if (!applicable) {
        GTEST_SKIP() << "cannot bring this case about as user " << geteuid();
    }

    const std::string directory = UserLockDirectory(runtimeDir ? runtimeDir->c_str() : nullptr, base + "/tmp");

    switch (GetParam().expect) {
    case DirectoryCase::Expect::RuntimeDir:
        EXPECT_EQ(directory, *runtimeDir);
        break;
    case DirectoryCase::Expect::Fallback: {
        EXPECT_EQ(directory, FallbackIn(base));
        struct stat status {};
        ASSERT_EQ(lstat(FallbackIn(base).c_str(), &status), 0);
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        EXPECT_EQ(status.st_uid, geteuid());
        EXPECT_EQ(status.st_mode & 077, 0u);
        break;
    }
    case DirectoryCase::Expect::None:
        EXPECT_EQ(directory, "");
        break;
    }
}

using Expect = DirectoryCase::Expect;
constexpr fs::perms kPrivate = fs::perms::owner_all;

INSTANTIATE_TEST_SUITE_P(
    SingleInstance, LockDirectoryTest,
    ::testing::Values(DirectoryCase{"PrivateRuntimeDir",
                                    [](const std::string& base, bool&) -> std::optional<std::string> {
                                        return MakeDirectory(base + "/run", kPrivate);
                                    },
                                    Expect::RuntimeDir},
                      DirectoryCase{"UnsetRuntimeDir",
                                    [](const std::string&, bool&) -> std::optional<std::string> { return {}; },
                                    Expect::Fallback},
                      DirectoryCase{"EmptyRuntimeDir",
                                    [](const std::string&, bool&) -> std::optional<std::string> { return ""; },
                                    Expect::Fallback},
                      DirectoryCase{"RelativeRuntimeDir",
                                    [](const std::string& base, bool&) -> std::optional<std::string> {
                                        return fs::relative(MakeDirectory(base + "/run", kPrivate)).string();
                                    },
                                    Expect::Fallback},
                      DirectoryCase{"MissingRuntimeDir",
                                    [](const std::string& base, bool&) -> std::optional<std::string> {
                                        return base + "/missing";
                                    },
                                    Expect::Fallback},
                      DirectoryCase{"RuntimeDirIsAFile",
                                    [](const std::string& base, bool&) -> std::optional<std::string> {
                                        WriteFile(base + "/file");
                                        return base + "/file";
                                    },
                                    Expect::Fallback},
                      DirectoryCase{"WorldWritableRuntimeDir",
                                    [](const std::string& base, bool&) -> std::optional<std::string> {
                                        return MakeDirectory(base + "/run", fs::perms::all);
                                    },
                                    Expect::Fallback},
                      DirectoryCase{"RuntimeDirOfAnotherUser",
                                    [](const std::string& base, bool& applicable) -> std::optional<std::string> {
                                        const std::string dir = MakeDirectory(base + "/run", kPrivate);
                                        applicable = chown(dir.c_str(), kOtherUser, kOtherUser) == 0;
                                        return dir;
                                    },
                                    Expect::Fallback},
                      DirectoryCase{"FallbackIsASymbolicLink",
                                    [](const std::string& base, bool&) -> std::optional<std::string> {
                                        fs::create_directory_symlink(MakeDirectory(base + "/elsewhere", kPrivate),
                                                                     FallbackIn(base));
                                        return {};
                                    },
                                    Expect::None},
                      DirectoryCase{"FallbackIsWorldWritable",
                                    [](const std::string& base, bool&) -> std::optional<std::string> {
                                        MakeDirectory(FallbackIn(base), fs::perms::all);
                                        return {};
                                    },
                                    Expect::None},
                      DirectoryCase{"FallbackBelongsToAnotherUser",
                                    [](const std::string& base, bool& applicable) -> std::optional<std::string> {
                                        const std::string dir = MakeDirectory(FallbackIn(base), kPrivate);
                                        applicable = chown(dir.c_str(), kOtherUser, kOtherUser) == 0;
                                        return {};
                                    },
                                    Expect::None},
                      DirectoryCase{"FallbackParentIsMissing",
                                    [](const std::string& base, bool&) -> std::optional<std::string> {
                                        fs::remove(base + "/tmp");
                                        return {};
                                    },
                                    Expect::None}),
    [](const ::testing::TestParamInfo<DirectoryCase>& info) { return std::string(info.param.name); });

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
