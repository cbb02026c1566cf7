#include "records/record_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace turfdash {

std::string FolderLock::acquire() {
    FileHandle folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return plain_error_text(errno);
    // A game stopped while it saves must not stop this one for ever: the lock is tried again
    // every few hundredths of a second, sleeping in between, until the patience runs out.
    constexpr auto RETRY = std::chrono::milliseconds(20);
    const auto tries = static_cast<int>(RECORD_LOCK_PATIENCE_SECONDS * 1000 / RETRY.count());
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (::flock(folder.get(), LOCK_EX | LOCK_NB) == 0) {
            held_ = std::move(folder);
            return "";
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // A file system that cannot lock at all still lets the game save.
            if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) return "";
            return plain_error_text(errno);
        }
        std::this_thread::sleep_for(RETRY);
    }
    return "another game kept the records busy for too long";
}

std::string FolderLock::release() {
    if (!held_.valid()) return "";
    ::flock(held_.get(), LOCK_UN);
    held_ = FileHandle(-1);
    return "";
}

}  // namespace turfdash
