#include "terminal/saved_game_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

namespace turfdash {
namespace {

// Never follows a link nor waits on a pipe put in the lock file's place.
constexpr int OPEN_FLAGS = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

FileHandle open_lock_file(const std::filesystem::path& path) {
    FileHandle file(::open(path.c_str(), O_RDWR | O_CREAT | OPEN_FLAGS, 0666));
    // A lock file the player may only read still locks.
    if (!file.valid() && (errno == EACCES || errno == EROFS)) {
        file = FileHandle(::open(path.c_str(), O_RDONLY | OPEN_FLAGS));
    }
    return file;
}

}  // namespace

SavedGameLock::SavedGameLock(const std::filesystem::path& directory) {
    FileHandle file = open_lock_file(directory / SAVED_GAME_LOCK_FILE);
    if (!file.valid()) return;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        held_elsewhere_ = errno == EWOULDBLOCK;
        return;
    }
    file_ = std::move(file);
}

}  // namespace turfdash
