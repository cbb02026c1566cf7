#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "disk/file_access.h"
#include "disk/problem.h"

namespace turfdash {

// How long a game waits for another one to finish saving before it gives up.
inline constexpr double RECORDS_LOCK_PATIENCE_SECONDS = 10;

// Keeps every other game out of the record files while this one reads, merges and writes them,
// so that two games ending together both keep their results. The lock is taken on the folders
// the files really lie in, links followed, so that games whose folders link to one store of
// records keep each other out too. It is taken on each folder opened for reading: it needs no
// file of its own, so it works in a folder the player may not write.
class RecordsLock {
public:
    // What the game does between two tries while another game saves: waits a moment (a few
    // hundredths of a second), `moments_waited` being how many moments this take has waited
    // before. It may throw to end the wait at once.
    using WaitAMoment = std::function<void(int moments_waited)>;
    // A wait that only sleeps.
    static void sleep_a_moment(int moments_waited);

    // Waits for any other game to finish saving the files at `files`, for
    // RECORDS_LOCK_PATIENCE_SECONDS at most, through `wait_a_moment` between tries: nothing once
    // this game holds the lock, else why the records cannot be saved now.
    Problem take(const std::vector<std::filesystem::path>& files,
                 const WaitAMoment& wait_a_moment = sleep_a_moment);
    // Lets the other games in again.
    void release() { held_.clear(); }

private:
    std::vector<FileHandle> held_;
};

}  // namespace turfdash
