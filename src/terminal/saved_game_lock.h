#pragma once

#include <filesystem>

#include "disk/file_access.h"

namespace turfdash {

// The folder's saved game, held for as long as this game runs. Every game in the folder marks
// it with a shared lock of its own, which the system lets go of when the game ends, however it
// ends (kill -9 included); a game that finds another's mark there holds nothing. Two games
// started at the very same moment may each find the other's: then neither keeps save points,
// and neither can overwrite the other's. The folder is left as it was: there is no lock file.
class SavedGameLock {
public:
    explicit SavedGameLock(const std::filesystem::path& directory);
    bool held() const { return held_; }
    // Another game running in this folder holds it.
    bool held_elsewhere() const { return held_elsewhere_; }

private:
    FileHandle folder_{-1};
    bool held_ = false;
    bool held_elsewhere_ = false;
};

}  // namespace turfdash
