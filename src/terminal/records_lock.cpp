#include "terminal/records_lock.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <tuple>

#include "disk/careful_write.h"

namespace turfdash {
namespace {

struct Folder {
    FileHandle handle;
    dev_t device;
    ino_t inode;
};

// The folders the files lie in, each once, in one order for every game, so that two games
// taking the same folders never each wait for the other.
std::vector<Folder> open_folders(const std::vector<std::filesystem::path>& files,
                                 Problem& problem) {
    std::vector<Folder> folders;
    for (const std::filesystem::path& file : files) {
        FileHandle handle = open_folder(where_file_lies(file).parent_path());
        struct stat info {};
        if (!handle.valid() || ::fstat(handle.get(), &info) != 0) {
            problem = plain_error_text(errno);
            return {};
        }
        const bool known = std::any_of(folders.begin(), folders.end(), [&](const Folder& f) {
            return f.device == info.st_dev && f.inode == info.st_ino;
        });
        if (!known) folders.push_back(Folder{std::move(handle), info.st_dev, info.st_ino});
    }
    std::sort(folders.begin(), folders.end(), [](const Folder& a, const Folder& b) {
        return std::tie(a.device, a.inode) < std::tie(b.device, b.inode);
    });
    return folders;
}

enum class Tried { taken, busy, failed };

// A file system that cannot lock at all still lets the game save.
Tried try_lock(const Folder& folder, Problem& problem) {
    if (::flock(folder.handle.get(), LOCK_EX | LOCK_NB) == 0) return Tried::taken;
    if (errno == EWOULDBLOCK || errno == EINTR) return Tried::busy;
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) return Tried::taken;
    problem = plain_error_text(errno);
    return Tried::failed;
}

}  // namespace

void RecordsLock::sleep_a_moment(int /*moments_waited*/) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

Problem RecordsLock::take(const std::vector<std::filesystem::path>& files,
                          const WaitAMoment& wait_a_moment) {
    release();
    Problem problem;
    std::vector<Folder> folders = open_folders(files, problem);
    if (problem) return problem;
    // A game stopped while it saves must not stop this one for ever: the locks are tried again
    // after each moment waited, until the patience runs out. A game that finds one folder busy
    // lets go of those it took, so that nobody waits holding some.
    using Clock = std::chrono::steady_clock;
    const auto patience = std::chrono::duration<double>(RECORDS_LOCK_PATIENCE_SECONDS);
    const Clock::time_point give_up =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(patience);
    for (int moments_waited = 0;; ++moments_waited) {
        bool all_taken = true;
        for (const Folder& folder : folders) {
            const Tried tried = try_lock(folder, problem);
            if (tried == Tried::failed) return problem;
            if (tried == Tried::busy) {
                all_taken = false;
                break;
            }
        }
        if (all_taken) {
            for (Folder& folder : folders) held_.push_back(std::move(folder.handle));
            return std::nullopt;
        }
        for (const Folder& folder : folders) ::flock(folder.handle.get(), LOCK_UN);
        if (Clock::now() >= give_up) return "another game kept the records busy for too long";
        wait_a_moment(moments_waited);
    }
}

}  // namespace turfdash
