#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "disk/problem.h"

namespace turfdash {

// The few system calls the game's files are read and written with.

// What an error number means to a player whose file could not be read or written, in plain
// words: "the disk is full", "the game may not write there".
std::string plain_error_text(int error);

// Writes every byte from offset `at` on, going on after a signal; false (errno set) on a write
// error.
bool write_all(int fd, std::string_view bytes, off_t at = 0);
// Reads up to `limit` bytes; false (errno set) on a read error.
bool read_up_to(int fd, std::string& bytes, std::size_t limit);

// An open file, closed when it goes.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileHandle& operator=(FileHandle&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~FileHandle();
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, reporting the error a delayed write may only show here.
    bool close();

private:
    int fd_;
};

// More links in a row than this are a loop, as the system counts them.
inline constexpr int LINK_LIMIT = 40;

// Why the links at `path` must not be followed, if they must not. A folder that everyone may
// write but only the owner of a name may delete from (a sticky folder, as /tmp is) lets anyone
// leave a link there, to any file: the kernel follows such a link only for its owner, or when it
// belongs to the folder's owner, so that nobody is led into another's files by a name he trusted
// (its setting fs.protected_symlinks). The game keeps that rule itself, wherever the setting is
// off, for each link of the chain.
Problem link_refusal(const std::filesystem::path& path);

// Opens an existing file for reading without ever blocking (a pipe in the file's place would).
// Returns an invalid handle when the file cannot be read as a plain file, with `problem` saying
// why; a file that does not exist leaves `problem` empty. A link is followed by the kernel, unless
// `link_refusal` refuses it.
FileHandle open_plain_file(const std::filesystem::path& path, Problem& problem);

// What the symbolic link at `path` holds; nothing when it is no link or cannot be read.
std::optional<std::filesystem::path> read_link(const std::filesystem::path& path);

// The names in `folder`, "." and ".." left out; none when it cannot be read.
std::vector<std::string> names_in(const std::filesystem::path& folder);

// Opens a folder for reading, as its locks and its syncs are taken on it.
FileHandle open_folder(const std::filesystem::path& folder);

// Makes a file's new name or its removal last, where the file system can.
void sync_folder(const std::filesystem::path& folder);

}  // namespace turfdash
