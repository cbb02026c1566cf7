#include "terminal/records_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>

#include <csignal>
#include <vector>

#include "console/backend.h"
#include "test_files.h"

namespace turfdash {
namespace {

struct RecordsLockTest : testing::Test {
    ScratchDirectory directory;
    std::vector<std::filesystem::path> files{directory / "HOOFBEAT.txt",
                                             directory / "HOOFBEAT.ROL"};

    // The folder's lock as another game saving there holds it (a lock of another open folder
    // keeps this one out as another process's would).
    FileHandle another_game_saving() const {
        FileHandle other(::open(directory.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        EXPECT_EQ(0, ::flock(other.get(), LOCK_EX | LOCK_NB));
        return other;
    }
};

TEST_F(RecordsLockTest, FreeRecordsAreTakenWithoutWaiting) {
    RecordsLock lock;
    int moments = 0;
    EXPECT_EQ(std::nullopt, lock.take(files, [&](int) { ++moments; }));
    EXPECT_EQ(0, moments);
}

TEST_F(RecordsLockTest, TakesTheRecordsOnceTheOtherGameHasSaved) {
    FileHandle other = another_game_saving();
    RecordsLock lock;
    std::vector<int> moments;
    const Problem taken = lock.take(files, [&](int moments_waited) {
        moments.push_back(moments_waited);
        if (moments.size() == 3) other = FileHandle(-1);
    });
    EXPECT_EQ(std::nullopt, taken);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), moments);
    // Held now: a third game is kept out in turn.
    FileHandle third(::open(directory.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    EXPECT_NE(0, ::flock(third.get(), LOCK_EX | LOCK_NB));
}

// Ctrl-C during the wait: it ends at once, and leaves nothing held.
TEST_F(RecordsLockTest, AStopDuringTheWaitEndsItAtOnce) {
    FileHandle other = another_game_saving();
    RecordsLock lock;
    int moments = 0;
    EXPECT_THROW(lock.take(files,
                           [&](int) {
                               if (++moments == 2) throw GameInterrupted(SIGINT);
                           }),
                 GameInterrupted);
    EXPECT_EQ(2, moments);
    other = FileHandle(-1);
    int later_moments = 0;
    EXPECT_EQ(std::nullopt, RecordsLock().take(files, [&](int) { ++later_moments; }));
    EXPECT_EQ(0, later_moments);
}

}  // namespace
}  // namespace turfdash
