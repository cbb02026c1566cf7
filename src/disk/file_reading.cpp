/*
 * Opens a plain file, reads it up to the limit and, if a broken-off rewrite left it, swaps the raw
 * bytes for the records they stand for.
 */
#include "disk/file_reading.h"

#include <cerrno>
#include <optional>
#include <utility>

#include "disk/file_access.h"
#include "disk/rewrite_journal.h"

namespace turfdash {

FileContents read_file(const std::filesystem::path& path, std::size_t limit) {
    FileContents file;
    Problem problem;
    FileHandle handle = open_plain_file(path, problem);
    if (!handle.valid()) {
        if (problem) {
            file.status = FileContents::Status::unreadable;
            file.problem = std::move(*problem);
        }
        return file;
    }
    // The one byte extra tells a full file from a longer one: with a limit of 10, a 10-byte file
    // is whole and an 11th byte means `cut_short`.
    if (!read_up_to(handle.get(), file.bytes, limit + 1)) {
        file.status = FileContents::Status::unreadable;
        file.problem = plain_error_text(errno);
        file.bytes.clear();
        return file;
    }
    file.status = FileContents::Status::read;
    if (file.bytes.size() > limit) {
        file.bytes.resize(limit);
        // Only a file read to its end is examined, since the closing line of a rewrite stands
        // there.
        file.cut_short = true;
    } else if (std::optional<std::string> content = interrupted_rewrite_content(file.bytes)) {
        file.bytes = std::move(*content);
        file.interrupted = true;
    }
    return file;
}

}  // namespace turfdash
