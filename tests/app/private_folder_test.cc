#include "private_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scoped_environment_variable.h"
#include "test_folders.h"

namespace pondermill {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 61235;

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

// Folders OpenPrivateFolder is given, prepared inside a folder of the test's own.
struct FolderCase {
    const char* name;
    // Prepares the case in base and gives the folder; sets applicable to false when this
    // process cannot bring the case about.
    PrivateFolder (*prepare)(const std::string& base, bool& applicable);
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
    bool applicable = true;
    const PrivateFolder folder = GetParam().prepare(m_base, applicable);
    if (!applicable) {
        GTEST_SKIP() << "cannot bring this case about as user " << geteuid();
    }

    const int fd = OpenPrivateFolder(folder);

    EXPECT_EQ(fd >= 0, GetParam().opens);
    if (fd >= 0) {
        struct stat status {};
        ASSERT_EQ(fstat(fd, &status), 0);
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        EXPECT_EQ(status.st_uid, geteuid());
        EXPECT_EQ(status.st_mode & 022, 0u) << std::oct << (status.st_mode & 0777);
        close(fd);
    }
}

constexpr fs::perms kPrivate = fs::perms::owner_all;

INSTANTIATE_TEST_SUITE_P(
    PrivateFolder, OpenPrivateFolderTest,
    ::testing::Values(FolderCase{"PrivateRuntimeFolder",
                                 [](const std::string& base, bool&) {
                                     return PrivateFolder{MakeDirectory(base + "/run", kPrivate), false};
                                 },
                                 true},
                      FolderCase{"ReadOnlyRuntimeFolder",
                                 [](const std::string& base, bool&) {
                                     return PrivateFolder{
                                         MakeDirectory(base + "/run", fs::perms::owner_read | fs::perms::owner_exec),
                                         false};
                                 },
                                 true},
                      FolderCase{"RuntimeFolderReachedThroughALink",
                                 [](const std::string& base, bool&) {
                                     fs::create_directory_symlink(MakeDirectory(base + "/run", kPrivate),
                                                                  base + "/link");
                                     return PrivateFolder{base + "/link", false};
                                 },
                                 true},
                      FolderCase{"MissingRuntimeFolder",
                                 [](const std::string& base, bool&) {
                                     return PrivateFolder{base + "/missing", false};
                                 },
                                 false},
                      FolderCase{"RuntimeFolderIsAFile",
                                 [](const std::string& base, bool&) {
                                     fs::create_directories(base);
                                     close(creat((base + "/file").c_str(), 0600));
                                     return PrivateFolder{base + "/file", false};
                                 },
                                 false},
                      FolderCase{"WorldWritableRuntimeFolder",
                                 [](const std::string& base, bool&) {
                                     return PrivateFolder{MakeDirectory(base + "/run", fs::perms::all), false};
                                 },
                                 false},
                      FolderCase{"RuntimeFolderOfAnotherUser",
                                 [](const std::string& base, bool& applicable) {
                                     const std::string dir = MakeDirectory(base + "/run", kPrivate);
                                     applicable = chown(dir.c_str(), kOtherUser, kOtherUser) == 0;
                                     return PrivateFolder{dir, false};
                                 },
                                 false},
                      FolderCase{"OursIsMade",
                                 [](const std::string& base, bool&) {
                                     return PrivateFolder{base + "/ours", true};
                                 },
                                 true},
                      FolderCase{"OursIsMadeWithItsParent",
                                 [](const std::string& base, bool&) {
                                     return PrivateFolder{base + "/.cache/pondermill", true};
                                 },
                                 true},
                      FolderCase{"OursWithTwoMissingLevels",
                                 [](const std::string& base, bool&) {
                                     return PrivateFolder{base + "/home/.cache/pondermill", true};
                                 },
                                 false},
                      FolderCase{"OursIsALink",
                                 [](const std::string& base, bool&) {
                                     fs::create_directory_symlink(MakeDirectory(base + "/elsewhere", kPrivate),
                                                                  base + "/ours");
                                     return PrivateFolder{base + "/ours", true};
                                 },
                                 false},
                      FolderCase{"OursIsWorldWritable",
                                 [](const std::string& base, bool&) {
                                     return PrivateFolder{MakeDirectory(base + "/ours", fs::perms::all), true};
                                 },
                                 false},
                      FolderCase{"OursBelongsToAnotherUser",
                                 [](const std::string& base, bool& applicable) {
                                     const std::string dir = MakeDirectory(base + "/ours", kPrivate);
                                     applicable = chown(dir.c_str(), kOtherUser, kOtherUser) == 0;
                                     return PrivateFolder{dir, true};
                                 },
                                 false}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pondermill
