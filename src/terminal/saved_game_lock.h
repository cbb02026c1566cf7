#pragma once

#include <filesystem>

#include "records/file_access.h"

namespace turfdash {

inline constexpr const char* SAVED_GAME_LOCK_FILE = "HOOFBEAT.SAV.lock";

// The folder's saved game, held for as long as this game runs: a lock on a file beside it,
// which the system lets go of when the game ends, however it ends (kill -9 included).
class SavedGameLock {
public:
    // Takes the lock in `directory` unless another game holds it or it cannot be taken (a
    // folder the player may not write, a link in the lock file's place).
    explicit SavedGameLock(const std::filesystem::path& directory);
    bool held() const { return file_.valid(); }
    // Another game running in this folder holds it.
    bool held_elsewhere() const { return held_elsewhere_; }

private:
    FileHandle file_{-1};
    bool held_elsewhere_ = false;
};

}  // namespace turfdash
