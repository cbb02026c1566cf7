#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace turfdash {

struct SaveResult {
    bool saved = true;
    std::string problem;  // why the file could not be saved, in the player's words
    // Where the old file was kept before it was replaced, when this save kept it: a copy, or for
    // a file far too big to be a record, the file itself moved aside.
    std::filesystem::path kept_as;
};

// The most copies of one record file that are ever kept: "<name>.bak" to "<name>.bak999".
inline constexpr int BACKUP_LIMIT = 999;

// Saves `bytes` as the record file at `path`, leaving the file as the player set it up:
// - a symbolic link is followed, and the file it leads to (which need not exist yet) is the one
//   saved, so the link stays a link;
// - a file the player may not write is left alone, and so is, for root, who may write anything,
//   a file without a single write bit; the result says it is write-protected;
// - the new file keeps the old one's permissions, owner and group.
// The bytes go to a temporary file of this game's own beside the file, reach the disk, and only
// then take the old file's place, so a kill at any moment leaves either the old file or the new
// one. Where that cannot be done but the player may write the file itself (a folder the player
// may not write, or an owner a new file could not keep), the file is rewritten in place through
// a journal inside the file (see rewrite_journal.h): the new bytes are written after the old ones
// before any old byte is touched, so a full disk leaves the old file as it was, and a kill leaves
// a file that reads as the old records or the new.
// With `keep_old_file` the old file is first kept beside it, under the first free name of
// "<name>.bak", "<name>.bak2", ...: copied the same careful way, unless the newest of those
// copies holds the same bytes already; a file far bigger than any record is moved there instead,
// and left alone where it cannot be moved. If it cannot be kept, nothing is written. On failure
// the old file is left as it was.
// Two games must not save one file at once: callers hold a RecordLock (record_lock.h).
SaveResult replace_record_file(const std::filesystem::path& path, std::string_view bytes,
                               bool keep_old_file);

// The name the copy of a file would take, for the n-th copy (n from 1).
std::filesystem::path backup_path(const std::filesystem::path& path, int n);

}  // namespace turfdash
