#pragma once

#include <filesystem>

#include "disk/file_access.h"

namespace turfdash {

// The folder's saved game, held while this game keeps it. Every game in the folder marks it
// with a shared lock of its own, which the system lets go of when the game ends, however it
// ends (kill -9 included); a game that finds another's mark there holds nothing and takes its
// own mark off again at once, so that it never stands in the way of a later game once the
// other has gone. Two games started at the very same moment may each find the other's: then
// neither keeps save points, and neither can overwrite the other's. The folder is left as it
// was: there is no lock file.
class SavedGameLock {
public:
    explicit SavedGameLock(const std::filesystem::path& directory);
    bool held() const { return held_; }
    // Another game running in this folder holds it.
    bool held_elsewhere() const { return held_elsewhere_; }
    // Lets another game hold the folder's saved game from now on, as if this one had ended.
    void release();

private:
    FileHandle folder_{-1};
    bool held_ = false;
    bool held_elsewhere_ = false;
};

}  // namespace turfdash
