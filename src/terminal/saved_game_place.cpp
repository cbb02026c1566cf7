/*
 * Settles which folder keeps the saved game of a record folder. saved_game_folder gathers four
 * facts from the disk, choose_saved_game_place turns them into a choice without touching the disk,
 * and the state folder is then made if it was chosen. Its name comes from the record folder's real
 * path, so different routes to one folder lead to the same saved game.
 */
#include "terminal/saved_game_place.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <system_error>

#include "records/saved_game.h"
#include "terminal/user_records.h"

namespace turfdash {
namespace {

// Well short of the 255 bytes a file name may have.
constexpr std::size_t NAME_LIMIT = 200;
// A 64-bit digest written in hexadecimal.
constexpr std::size_t DIGEST_DIGITS = 16;

// "-" is not kept, because it stands for "/" in the finished name.
bool kept_as_it_is(unsigned char c, bool first) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           (c == '.' && !first);
}

// FNV-1a: the same path always gives the same digest.
std::uint64_t digest(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3;
    }
    return hash;
}

// A path that cannot be looked at counts as not there, since the error is dropped.
bool is_there(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Making a file takes both write and search permission on the folder. AT_EACCESS asks for the
// effective user, the one file operations are judged by.
bool may_make_files_in(const std::filesystem::path& folder) {
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// canonical fails on a folder that does not exist; the absolute path, tidied without following
// links, then stands in for it.
std::filesystem::path real_path(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path real = std::filesystem::canonical(folder, error);
    if (!error) return real;
    real = std::filesystem::absolute(folder, error);
    return error ? folder : real.lexically_normal();
}

}  // namespace

// The order is the rule: an existing saved game wins over where a new one would go, so a change of
// permissions does not part a player from his game.
SavedGamePlace choose_saved_game_place(const SavedGamePlaceFacts& facts) {
    if (facts.saved_beside_records) return SavedGamePlace::records_folder;
    if (facts.saved_in_state_folder) return SavedGamePlace::state_folder;
    if (facts.records_folder_writable) return SavedGamePlace::records_folder;
    if (facts.state_folder_known) return SavedGamePlace::state_folder;
    return SavedGamePlace::nowhere;
}

std::string state_folder_name(const std::filesystem::path& records) {
    const std::string path = records.string();
    std::string name;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        if (c == '/') {
            if (i > 0) name += '-';
        } else if (kept_as_it_is(c, name.empty())) {
            name += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            name += escaped;
        }
    }
    if (name.empty()) return "-";  // the root folder
    if (name.size() <= NAME_LIMIT) return name;
    // Room for the "-", the 16 digits and the closing null.
    char tail[DIGEST_DIGITS + 2];
    std::snprintf(tail, sizeof tail, "-%016llx", static_cast<unsigned long long>(digest(path)));
    // 200 - 16 - 1 leaves 183 characters of the name; with the 17 of the tail that makes 200
    // exactly.
    return name.substr(0, NAME_LIMIT - DIGEST_DIGITS - 1) + tail;
}

std::filesystem::path saved_game_folder(const std::filesystem::path& records,
                                        const std::filesystem::path& state_directory) {
    const std::filesystem::path own = state_directory.empty()
                                          ? std::filesystem::path()
                                          : state_directory / state_folder_name(real_path(records));
    SavedGamePlaceFacts facts;
    facts.saved_beside_records = is_there(records / SAVED_GAME_FILE);
    facts.saved_in_state_folder = !own.empty() && is_there(own / SAVED_GAME_FILE);
    facts.records_folder_writable = may_make_files_in(records);
    facts.state_folder_known = !own.empty();
    switch (choose_saved_game_place(facts)) {
        case SavedGamePlace::records_folder:
            return records;
        case SavedGamePlace::state_folder: {
            // The text of the problem goes no further: a state folder that cannot be made or
            // written gives an empty path, with no second try at the record folder.
            std::string problem;
            const bool usable = make_directories(own, problem) && may_make_files_in(own);
            return usable ? own : std::filesystem::path();
        }
        case SavedGamePlace::nowhere:
            break;
    }
    return {};
}

}  // namespace turfdash
