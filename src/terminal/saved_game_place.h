#pragma once

#include <filesystem>
#include <string>

namespace turfdash {

// Where the saved game of a record folder is kept. Beside the records, as a rule; but a shared
// score folder, whose record files every player may write and the folder itself nobody, cannot
// take a new file: there each player keeps his game in progress in his own state folder, in a
// folder of its own for each record folder (so that two score folders never share one saved
// game). A saved game already beside the records, or in the state folder, is kept where it is.
enum class SavedGamePlace { records_folder, state_folder, nowhere };

struct SavedGamePlaceFacts {
    bool saved_beside_records = false;     // the record folder has a saved game
    bool saved_in_state_folder = false;    // the player's state folder has one for it
    bool records_folder_writable = false;  // the player may make files in the record folder
    bool state_folder_known = false;       // the player has a state folder
};

SavedGamePlace choose_saved_game_place(const SavedGamePlaceFacts& facts);

// The name of the folder, in the player's state folder, that keeps the saved game of the record
// folder whose real path is `records`: the path with each "/" between its names written "-",
// and any byte other than a letter, a digit, "_" or a "." not at the start written "%XX" (so
// that no two folders share a name), cut short and ended with a digest of the whole path where
// it would be too long for a file name.
std::string state_folder_name(const std::filesystem::path& records);

// The folder the saved game of the record folder `records` is kept in, the player's state
// folder being `state_directory` (empty when he has none): the state folder's own one is made
// when it is chosen and missing, for the player alone. Empty when there is nowhere to keep it.
std::filesystem::path saved_game_folder(const std::filesystem::path& records,
                                        const std::filesystem::path& state_directory);

}  // namespace turfdash
