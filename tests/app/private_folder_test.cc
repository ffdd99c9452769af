#include "private_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ios>
#include <ostream>
#include <string>
#include <vector>

#include "another_users.h"
#include "scoped_environment_variable.h"
#include "test_folders.h"

namespace pondermill {
namespace {

namespace fs = std::filesystem;

TEST(PrivateFolderCandidates, FollowTheBaseDirectoryRulesBestFirst)
{
    const std::string tmp = "/tmp/pondermill-" + std::to_string(geteuid());
    struct Case {
        const char* runtimeDir;
        const char* cacheHome;
        const char* home;
        std::vector<PrivateFolder> expected;
    };
    const Case cases[] = {
        {"/run/user/7", "/c", "/h", {{"/run/user/7", false}, {"/c/pondermill", true}, {tmp, true}}},
        {"/run/user/7", nullptr, "/h", {{"/run/user/7", false}, {"/h/.cache/pondermill", true}, {tmp, true}}},
        {"/run/user/7", "", "/h", {{"/run/user/7", false}, {"/h/.cache/pondermill", true}, {tmp, true}}},
        {"/run/user/7", "c", "/h", {{"/run/user/7", false}, {"/h/.cache/pondermill", true}, {tmp, true}}},
        {nullptr, nullptr, "/h", {{"/h/.cache/pondermill", true}, {tmp, true}}},
        {"", nullptr, "/h", {{"/h/.cache/pondermill", true}, {tmp, true}}},
        {"run/user/7", nullptr, "/h", {{"/h/.cache/pondermill", true}, {tmp, true}}},
        {nullptr, nullptr, nullptr, {{tmp, true}}},
        {nullptr, nullptr, "h", {{tmp, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.runtimeDir ? c.runtimeDir : "(unset)") << " " << (c.cacheHome ? c.cacheHome : "(unset)")
                     << " " << (c.home ? c.home : "(unset)"));
        EXPECT_EQ(PrivateFolderCandidates(c.runtimeDir, c.cacheHome, c.home, "/tmp"), c.expected);
    }
}

TEST(PrivateFolderCandidates, ComeFromTheEnvironment)
{
    const CScopedEnvironmentVariable runtimeDir("XDG_RUNTIME_DIR", "/run/user/7");
    const CScopedEnvironmentVariable cacheHome("XDG_CACHE_HOME", nullptr);
    const CScopedEnvironmentVariable home("HOME", "/h");

    EXPECT_EQ(PrivateFolderCandidates(), PrivateFolderCandidates("/run/user/7", nullptr, "/h", "/tmp"));
}

constexpr fs::perms kPrivate = fs::perms::owner_all;

// Ways to bring about what lies at a folder's path before it is opened. Each gives false
// when this process cannot bring it about.
bool LeaveMissing(const std::string&) { return true; }

bool MakePrivate(const std::string& path)
{
    MakeDirectory(path, kPrivate);
    return true;
}

bool MakeReadOnly(const std::string& path)
{
    MakeDirectory(path, fs::perms::owner_read | fs::perms::owner_exec);
    return true;
}

bool MakeWorldWritable(const std::string& path)
{
    MakeDirectory(path, fs::perms::all);
    return true;
}

bool MakeFile(const std::string& path)
{
    close(creat(path.c_str(), 0600));
    return true;
}

bool MakeLinkToAPrivateFolder(const std::string& path)
{
    fs::create_directory_symlink(MakeDirectory(path + "-target", kPrivate), path);
    return true;
}

bool MakeAnotherUsers(const std::string& path) { return PutAnotherUsers(AnotherUsers::PrivateFolder, path); }

// A folder OpenPrivateFolder is given, inside a folder of the test's own.
struct FolderCase {
    const char* name;
    const char* path;  // inside the test's folder
    bool ours;
    bool (*prepare)(const std::string& path);
    bool opens;
};

void PrintTo(const FolderCase& folderCase, std::ostream* out) { *out << folderCase.name; }

class OpenPrivateFolderTest : public ::testing::TestWithParam<FolderCase> {
protected:
    void SetUp() override
    {
        m_base = MakeTemporaryFolder("pondermill-folder-test");
        ASSERT_FALSE(m_base.empty());
    }
    void TearDown() override { fs::remove_all(m_base); }

    std::string m_base;
};

TEST_P(OpenPrivateFolderTest, OpensOnlyAFolderOfThisUsersThatNoOneElseMayWriteTo)
{
    const PrivateFolder folder{.path = m_base + "/" + GetParam().path, .ours = GetParam().ours};
    enum Outcome { kRefused = 0, kOpenedPrivate, kOpenedOpenToOthers, kNotBroughtAbout };

    // In a process of its own, as bringing a case about may take a user namespace.
    const int outcome = ExitStatusOfChild([&]() -> int {
        if (!GetParam().prepare(folder.path)) {
            return kNotBroughtAbout;
        }
        const int fd = OpenPrivateFolder(folder);
        if (fd < 0) {
            return kRefused;
        }
        struct stat status {};
        const bool isPrivate = fstat(fd, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
                               (status.st_mode & 022) == 0;
        close(fd);
        return isPrivate ? kOpenedPrivate : kOpenedOpenToOthers;
    });

    if (outcome == kNotBroughtAbout) {
        GTEST_SKIP() << kNoAnotherUsers;
    }
    EXPECT_EQ(outcome, GetParam().opens ? kOpenedPrivate : kRefused)
        << "0: refused, 1: opened a private folder, 2: opened one others may write to or not this user's";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    PrivateFolder, OpenPrivateFolderTest,
    ::testing::Values(
        FolderCase{"PrivateRuntimeFolder",             "run",                    false, MakePrivate,              true},
        FolderCase{"ReadOnlyRuntimeFolder",            "run",                    false, MakeReadOnly,             true},
        FolderCase{"RuntimeFolderReachedThroughALink", "run",                    false, MakeLinkToAPrivateFolder, true},
        FolderCase{"MissingRuntimeFolder",             "missing",                false, LeaveMissing,             false},
        FolderCase{"RuntimeFolderIsAFile",             "file",                   false, MakeFile,                 false},
        FolderCase{"WorldWritableRuntimeFolder",       "run",                    false, MakeWorldWritable,        false},
        FolderCase{"RuntimeFolderOfAnotherUser",       "run",                    false, MakeAnotherUsers,         false},
        FolderCase{"OursIsMade",                       "ours",                   true,  LeaveMissing,             true},
        FolderCase{"OursIsMadeWithItsParent",          ".cache/pondermill",      true,  LeaveMissing,             true},
        FolderCase{"OursWithTwoMissingLevels",         "home/.cache/pondermill", true,  LeaveMissing,             false},
        FolderCase{"OursIsALink",                      "ours",                   true,  MakeLinkToAPrivateFolder, false},
        FolderCase{"OursIsWorldWritable",              "ours",                   true,  MakeWorldWritable,        false},
        FolderCase{"OursBelongsToAnotherUser",         "ours",                   true,  MakeAnotherUsers,         false}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace pondermill
