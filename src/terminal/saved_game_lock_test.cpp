/*
 * Checks that one game at a time holds a folder's saved game, and that the hold goes when its
 * owner lets go, is destroyed or is killed. Rivals are tried both as a second lock object in the
 * same process and as a forked child, because the mark belongs to the opened folder and not to the
 * process.
 */
#include "terminal/saved_game_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <memory>

namespace turfdash {
namespace {

struct SavedGameLockTest : testing::Test {
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    SavedGameLockTest()
        : folder(std::filesystem::temp_directory_path() /
                 ("turfdash-lock-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder);
    }
    ~SavedGameLockTest() override { std::filesystem::remove_all(folder); }

    // Whether a game started in another process could take the lock now.
    bool another_game_takes_it() const {
        // The child inherits the parent's open folders, and a lock lasts until the last copy of
        // its descriptor is closed. Waiting for the child to end therefore also matters to checks
        // made after the parent lets go.
        const pid_t child = ::fork();
        // _exit ends the child at once, without running the fixture's destructor, which would
        // delete the folder under the parent.
        if (child == 0) _exit(SavedGameLock(folder).held() ? 0 : 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that died of a signal counts as not having taken the lock.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::filesystem::path folder;
};

TEST_F(SavedGameLockTest, OneGameHoldsTheFolderUntilItEnds) {
    {
        const SavedGameLock first(folder);
        ASSERT_TRUE(first.held());
        EXPECT_FALSE(another_game_takes_it());
        // It opens the folder anew, so its mark is separate from the first one's and the two are
        // seen as rivals even within one process.
        const SavedGameLock second(folder);
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.held_elsewhere());
    }
    EXPECT_TRUE(another_game_takes_it());
}

// A second game, not saved, must not keep a later one from a first game's saved game once the
// first is gone.
TEST_F(SavedGameLockTest, AGameThatFindsAnotherMarkLeavesNoneOfItsOwn) {
    auto first = std::make_unique<SavedGameLock>(folder);
    ASSERT_TRUE(first->held());
    const SavedGameLock second(folder);
    ASSERT_TRUE(second.held_elsewhere());
    first.reset();  // the first game is killed
    EXPECT_TRUE(another_game_takes_it());
    const SavedGameLock third(folder);
    EXPECT_TRUE(third.held());
    // Taking its own mark off clears what it holds but not the reason, which is settled once, in
    // the constructor.
    EXPECT_TRUE(second.held_elsewhere()) << "the second game forgot why it keeps no saves";
}

TEST_F(SavedGameLockTest, ReleasedItLetsTheNextGameHoldIt) {
    SavedGameLock lock(folder);
    ASSERT_TRUE(lock.held());
    lock.release();
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.held_elsewhere());
    EXPECT_TRUE(another_game_takes_it());
}

TEST_F(SavedGameLockTest, LockDiesWithItsGame) {
    int held[2];
    ASSERT_EQ(0, ::pipe(held));
    const pid_t child = ::fork();
    if (child == 0) {
        const SavedGameLock lock(folder);
        const char answer = lock.held() ? 'y' : 'n';
        (void)!::write(held[1], &answer, 1);
        ::pause();  // killed here, never letting go itself
        _exit(0);
    }
    char answer = 0;
    // The read waits until the child has tried for the lock, so the checks below cannot run too
    // early.
    ASSERT_EQ(1, ::read(held[0], &answer, 1));
    ::close(held[0]);
    ::close(held[1]);
    EXPECT_EQ('y', answer);
    EXPECT_FALSE(another_game_takes_it());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The killed child has been waited for by now, so its descriptors are closed and its mark is
    // gone.
    EXPECT_TRUE(another_game_takes_it());
}

TEST_F(SavedGameLockTest, LeavesTheFolderAsItWas) {
    { const SavedGameLock lock(folder); }
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(SavedGameLockTest, FolderThatIsNoneHoldsNothing) {
    const SavedGameLock lock(folder / "missing");
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.held_elsewhere());
}

}  // namespace
}  // namespace turfdash
