#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace turfdash {

struct SaveResult {
    bool saved = true;
    std::string problem;  // why the file could not be saved, for the player
};

// The most copies of one record file that are ever kept: "<name>.bak" to "<name>.bak999".
inline constexpr int BACKUP_LIMIT = 999;

// Saves `bytes` as the record file at `path`, leaving the file as the player set it up:
// - a symbolic link is followed, and the file it leads to (which need not exist yet) is the one
//   saved, so the link stays a link;
// - a file the player may not write is left alone, and so is, for root, who may write anything,
//   a file without a single write bit; the result says it is write-protected;
// - the new file keeps the old one's permissions, owner and group.
// The bytes go to a temporary file beside the file, reach the disk, and only then take the old
// file's place, so a crash at any moment leaves either the old file or the new one. Where that
// cannot be done but the player may write the file itself (a folder the player may not write, or
// an owner a new file could not keep), the file is rewritten in place instead: room for the
// bytes is claimed first, so a full disk leaves the old file as it was.
// With `keep_old_file` the old file is first copied beside it, under the first free name of
// "<name>.bak", "<name>.bak2", ...; if that copy cannot be made, nothing is written. On failure
// the old file is left as it was.
SaveResult replace_record_file(const std::filesystem::path& path, std::string_view bytes,
                               bool keep_old_file);

// The name the copy of a file would take, for the n-th copy (n from 1).
std::filesystem::path backup_path(const std::filesystem::path& path, int n);

}  // namespace turfdash
