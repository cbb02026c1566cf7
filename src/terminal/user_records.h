#pragma once

#include <filesystem>
#include <string>

namespace turfdash {

// Where --user-records keeps the record files: $XDG_DATA_HOME/turfdash, or
// $HOME/.local/share/turfdash when XDG_DATA_HOME is unset, empty or not an absolute path (the
// XDG base directory rules). The arguments are the variables' values, null when unset. Empty,
// with `problem` set, when neither variable gives an absolute path.
std::filesystem::path user_records_directory(const char* xdg_data_home, const char* home,
                                             std::string& problem);

// The player's own folder for a game in progress: $XDG_STATE_HOME/turfdash, or
// $HOME/.local/state/turfdash by the same rules; empty when neither variable gives an absolute
// path.
std::filesystem::path user_state_directory(const char* xdg_state_home, const char* home);

// Makes `directory` and whichever of its parents are missing, each readable and writable by
// the player alone (mode 0700); directories already there, or links to them, are left as they
// are. Returns false, with `problem` set, when one could not be made.
bool make_directories(const std::filesystem::path& directory, std::string& problem);

}  // namespace turfdash
