/*
 * Checks the choice of folder against tables of environment values, and the making of directories
 * against real ones in a scratch folder. The table tests pass the values as arguments, so the
 * environment of the test run plays no part. The directory tests share a fixture that fixes the
 * umask, because the modes they compare depend on it.
 */
#include "terminal/user_records.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "test_files.h"

namespace turfdash {
namespace {

TEST(UserRecordsTest, DirectoryFromTheEnvironment) {
    const struct {
        const char* xdg_data_home;
        const char* home;
        const char* directory;
    } cases[] = {
        {"/data", "/home/ann", "/data/turfdash"},
        {"/data/", "/home/ann", "/data/turfdash"},
        {nullptr, "/home/ann", "/home/ann/.local/share/turfdash"},
        {"", "/home/ann", "/home/ann/.local/share/turfdash"},
        // A relative path in XDG_DATA_HOME is no path at all by the XDG rules.
        {"data", "/home/ann", "/home/ann/.local/share/turfdash"},
        {"/data", nullptr, "/data/turfdash"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {"data", "home/ann", ""},
    };
    // The label spells out both variables, with "(unset)" for null, so a failure tells which case
    // it was.
    for (const auto& c : cases) {
        std::string problem;
        const auto directory = user_records_directory(c.xdg_data_home, c.home, problem);
        const std::string label = std::string("XDG_DATA_HOME=") +
                                  (c.xdg_data_home ? c.xdg_data_home : "(unset)") +
                                  " HOME=" + (c.home ? c.home : "(unset)");
        EXPECT_EQ(c.directory, directory.string()) << label;
        // A problem is worded exactly when no directory is found: a message beside a good path
        // fails as surely as an empty path without one.
        EXPECT_EQ(directory.empty(), !problem.empty()) << label << ": " << problem;
    }
}

TEST(UserRecordsTest, StateDirectoryFromTheEnvironment) {
    const struct {
        const char* xdg_state_home;
        const char* home;
        const char* directory;
    } cases[] = {
        {"/state", "/home/ann", "/state/turfdash"},
        {nullptr, "/home/ann", "/home/ann/.local/state/turfdash"},
        {"", "/home/ann", "/home/ann/.local/state/turfdash"},
        {"state", "/home/ann", "/home/ann/.local/state/turfdash"},
        {"/state", nullptr, "/state/turfdash"},
        {nullptr, nullptr, ""},
        {"state", "home/ann", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.directory, user_state_directory(c.xdg_state_home, c.home).string())
            << "XDG_STATE_HOME=" << (c.xdg_state_home ? c.xdg_state_home : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

// The umask belongs to the whole process, so TearDown puts the old one back. With 022 a directory
// made with mode 0777 would come out as 0755, so a mode that is too open still shows, while 0700
// passes through unchanged.
struct MakeDirectoriesTest : testing::Test {
    void SetUp() override { old_mask = umask(022); }
    void TearDown() override { umask(old_mask); }
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits. A failed
    // stat is reported here and gives 0.
    static unsigned mode_of(const std::filesystem::path& path) {
        struct stat info {};
        EXPECT_EQ(0, ::stat(path.c_str(), &info)) << path;
        return info.st_mode & 07777;
    }

    // Must stay ahead of root: members are initialised in the order of declaration, and root is
    // taken from it.
    ScratchDirectory scratch;
    const std::filesystem::path& root = scratch.path();
    mode_t old_mask = 0;
};

TEST_F(MakeDirectoriesTest, MakesWhatIsMissingForThePlayerAlone) {
    // A mode other than 0700, so that a change to this existing directory would show below.
    ASSERT_EQ(0, ::chmod(root.c_str(), 0755));
    const auto records = root / ".local" / "share" / "turfdash";
    std::string problem;
    ASSERT_TRUE(make_directories(records, problem)) << problem;
    EXPECT_EQ(0700u, mode_of(root / ".local"));
    EXPECT_EQ(0700u, mode_of(root / ".local" / "share"));
    EXPECT_EQ(0700u, mode_of(records));
    EXPECT_EQ(0755u, mode_of(root)) << "a directory already there was changed";

    // The second call finds every level in place. 0750 differs from what mkdir would give, so it
    // proves that the mode is not reset.
    ASSERT_EQ(0, ::chmod(records.c_str(), 0750));
    EXPECT_TRUE(make_directories(records, problem)) << problem;
    EXPECT_EQ(0750u, mode_of(records));
}

TEST_F(MakeDirectoriesTest, FollowsALinkToADirectory) {
    std::filesystem::create_directory(root / "synced");
    // mkdir refuses the link's name with EEXIST, and only the stat that follows the link lets the
    // walk go on to make turfdash inside synced.
    std::filesystem::create_directory_symlink(root / "synced", root / "data");
    std::string problem;
    ASSERT_TRUE(make_directories(root / "data" / "turfdash", problem)) << problem;
    EXPECT_TRUE(std::filesystem::is_directory(root / "synced" / "turfdash"));
}

TEST_F(MakeDirectoriesTest, AFileInTheWayIsAProblem) {
    // The temporary stream closes at the end of this statement, so the file is on the disk before
    // the call.
    std::ofstream(root / "share") << "not a directory";
    std::string problem;
    EXPECT_FALSE(make_directories(root / "share" / "turfdash", problem));
    EXPECT_NE(std::string::npos, problem.find((root / "share").string())) << problem;
    // mkdir itself fails with EEXIST here; this text comes from the switch to ENOTDIR.
    EXPECT_NE(std::string::npos, problem.find("Not a directory")) << problem;
}

}  // namespace
}  // namespace turfdash
