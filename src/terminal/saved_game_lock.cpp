#include "terminal/saved_game_lock.h"

#include <fcntl.h>

namespace turfdash {
namespace {

// The game's mark: a shared lock on the folder's first byte. The locks are of the open folder,
// not of the process (so they never clash with the locks the record files are saved under) and
// shared (so a folder opened only for reading takes them).
struct flock mark(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return lock;
}

}  // namespace

SavedGameLock::SavedGameLock(const std::filesystem::path& directory)
    : folder_(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (!folder_.valid()) return;
    struct flock mine = mark(F_RDLCK);
    if (::fcntl(folder_.get(), F_OFD_SETLK, &mine) != 0) return;
    // Only another game's mark stands in the way of a lock for this game alone.
    struct flock others = mark(F_WRLCK);
    if (::fcntl(folder_.get(), F_OFD_GETLK, &others) != 0) {
        release();
        return;
    }
    held_elsewhere_ = others.l_type != F_UNLCK;
    if (held_elsewhere_) {
        release();
        return;
    }
    held_ = true;
}

void SavedGameLock::release() {
    // Closing the folder takes the mark off: the lock belongs to this open folder alone.
    folder_ = FileHandle(-1);
    held_ = false;
}

}  // namespace turfdash
