/*
 * Chooses the player's folders from environment values passed in as arguments, and creates a
 * folder path one level at a time. Both choices go through xdg_directory, which tries the XDG
 * variable, then HOME, and gives an empty path when neither is absolute. Choosing a folder does
 * not touch the disk; make_directories does that separately.
 */
#include "terminal/user_records.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "terminal/command_line.h"

namespace turfdash {
namespace {

// An empty string fails too: its first character is the terminating null.
bool is_absolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::string failure(const std::string& what, const std::filesystem::path& path, int error) {
    return what + " " + printable(path.string()) + ": " + std::strerror(error);
}

// The game's folder under an XDG base directory: the variable's, else the one under HOME.
std::filesystem::path xdg_directory(const char* xdg_home, const char* home,
                                    const char* home_default) {
    if (is_absolute(xdg_home)) return std::filesystem::path(xdg_home) / "turfdash";
    if (is_absolute(home)) return std::filesystem::path(home) / home_default / "turfdash";
    return {};
}

}  // namespace

std::filesystem::path user_records_directory(const char* xdg_data_home, const char* home,
                                             std::string& problem) {
    std::filesystem::path directory = xdg_directory(xdg_data_home, home, ".local/share");
    if (!directory.empty()) return directory;
    problem = "nowhere for the records: neither XDG_DATA_HOME nor HOME is absolute";
    return {};
}

std::filesystem::path user_state_directory(const char* xdg_state_home, const char* home) {
    return xdg_directory(xdg_state_home, home, ".local/state");
}

bool make_directories(const std::filesystem::path& directory, std::string& problem) {
    std::filesystem::path made;
    // For "/home/ann" the parts are "/", "home" and "ann", so parents come before children. Levels
    // already made stay when a later one fails.
    for (const auto& part : directory) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) == 0) continue;
        // Saved at once, since the stat below may overwrite errno.
        const int error = errno;
        struct stat info {};
        // stat follows links, so a link to a directory passes. Anything else under that name is
        // reported as ENOTDIR, which says more than "File exists".
        if (error == EEXIST && ::stat(made.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
        problem = failure("cannot make the directory", made, error == EEXIST ? ENOTDIR : error);
        return false;
    }
    return true;
}

}  // namespace turfdash
