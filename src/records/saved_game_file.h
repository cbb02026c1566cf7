#pragma once

#include <filesystem>
#include <string>

#include "records/record_save.h"
#include "records/saved_game.h"

namespace turfdash {

// The saved game as found beside the record files.
struct SavedGameFile {
    enum class Status { missing, read, damaged, other_version };
    Status status = Status::missing;
    SavedGame game;
    std::string problem;  // why a damaged file is damaged
};

SavedGameFile read_saved_game_file(const std::filesystem::path& directory);

// Writes a save point as the record files are written: to a temporary file, to the disk, then
// in the old one's place; a link is followed and a write-protected file left alone.
SaveResult write_saved_game_file(const std::filesystem::path& directory, const std::string& bytes);

// Removes the saved game, if there is one, for good.
SaveResult remove_saved_game_file(const std::filesystem::path& directory);

// Moves a saved game that cannot be carried on out of the way, to the first free name of
// "HOOFBEAT.SAV.bak", "HOOFBEAT.SAV.bak2", ..., as the record files keep theirs; `kept_as` is
// the name it took.
SaveResult set_aside_saved_game_file(const std::filesystem::path& directory,
                                     std::filesystem::path& kept_as);

}  // namespace turfdash
