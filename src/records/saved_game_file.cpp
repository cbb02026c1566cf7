/*
 * Reads, replaces, removes and sets aside the one saved game of a directory, leaving the text
 * format itself to read_saved_game. Reading folds two layers of outcome, first the file's and then
 * the text's, into a single status, while the changing calls answer with a SaveResult. Removing
 * and setting aside work on directory entries through POSIX calls and therefore sync the directory
 * afterwards. Nothing is remembered between calls: the path is built from the directory each time.
 */
#include "records/saved_game_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "records/file_access.h"
#include "records/record_file.h"

namespace turfdash {
namespace {

// Makes a file's removal or new name last, where the file system can.
void sync_directory(const std::filesystem::path& directory) {
    // Only a descriptor can be synced, and reading rights are enough to get one. A failed open or
    // sync is passed over, since the removal or rename has already taken place.
    FileHandle handle(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.valid()) ::fsync(handle.get());
}

SaveResult failed(std::string problem) { return SaveResult{false, std::move(problem), {}}; }

std::filesystem::path saved_game_path(const std::filesystem::path& directory) {
    return directory / SAVED_GAME_FILE;
}

}  // namespace

SavedGameFile read_saved_game_file(const std::filesystem::path& directory) {
    SavedGameFile found;
    const RecordFile file = read_record_file(saved_game_path(directory));
    switch (file.status) {
        case RecordFile::Status::missing:
            return found;
        case RecordFile::Status::unreadable:
            found.status = SavedGameFile::Status::damaged;
            found.problem = file.problem;
            return found;
        case RecordFile::Status::read:
            break;
    }
    // Only part of such a file was read, so it is refused before parsing; otherwise the player
    // would hear of a broken line instead of the size.
    if (file.cut_short) {
        found.status = SavedGameFile::Status::damaged;
        found.problem = "it is far too big";
        return found;
    }
    SavedGameReading reading = read_saved_game(file.bytes);
    switch (reading.status) {
        case SavedGameReading::Status::read:
            found.status = SavedGameFile::Status::read;
            found.game = std::move(reading.game);
            break;
        case SavedGameReading::Status::damaged:
            found.status = SavedGameFile::Status::damaged;
            found.problem = std::move(reading.problem);
            break;
        case SavedGameReading::Status::other_version:
            found.status = SavedGameFile::Status::other_version;
            break;
    }
    return found;
}

SaveResult write_saved_game_file(const std::filesystem::path& directory, const std::string& bytes) {
    return replace_record_file(saved_game_path(directory), bytes, false);
}

SaveResult remove_saved_game_file(const std::filesystem::path& directory) {
    // The browser's in-memory file system keeps the files a rename replaced under their old
    // name, out of the folder's list but still found by it: each removal takes one away, so
    // the name is removed until nothing answers to it.
    constexpr int NAMES_KEPT_AT_MOST = 100;
    const std::filesystem::path path = saved_game_path(directory);
    bool removed = false;
    // With one file and no leftovers, the first turn unlinks it and the second meets ENOENT and
    // stops. With no file, the first turn stops at once and nothing is synced.
    for (int names = 0; names < NAMES_KEPT_AT_MOST; ++names) {
        if (::unlink(path.c_str()) != 0) {
            if (errno != ENOENT) return failed(error_text(errno));
            break;
        }
        removed = true;
    }
    if (removed) sync_directory(directory);
    return {};
}

SaveResult set_aside_saved_game_file(const std::filesystem::path& directory,
                                     std::filesystem::path& kept_as) {
    const std::filesystem::path path = saved_game_path(directory);
    for (int n = 1; n <= BACKUP_LIMIT; ++n) {
        const std::filesystem::path backup = backup_path(path, n);
        struct stat info {};
        // lstat also sees a link whose target is gone, so that name counts as taken. Only ENOENT
        // means free: rename would silently replace whatever stood there.
        if (::lstat(backup.c_str(), &info) == 0 || errno != ENOENT) continue;
        if (::rename(path.c_str(), backup.c_str()) != 0) {
            return failed(error_text(errno));
        }
        sync_directory(directory);
        kept_as = backup;
        return {};
    }
    return failed(std::to_string(BACKUP_LIMIT) + " backups of it exist already");
}

}  // namespace turfdash
