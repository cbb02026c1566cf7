#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace turfdash {

// A file as found on disk, read whole up to a limit.
struct FileContents {
    enum class Status { missing, read, unreadable };
    Status status = Status::missing;
    std::string bytes;       // what was read (at most the limit)
    std::string problem;     // for an unreadable file: why, in the player's words
    bool cut_short = false;  // the file holds more than was read
    // The file was left by a rewrite in place that a kill broke off; `bytes` are what it holds,
    // old or new, as the rewrite would have left it (see rewrite_journal.h).
    bool interrupted = false;
};

// Reads the file at `path` without ever blocking; a link is followed.
FileContents read_file(const std::filesystem::path& path, std::size_t limit);

}  // namespace turfdash
