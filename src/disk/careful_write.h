#pragma once

#include <filesystem>
#include <string_view>

#include "disk/problem.h"

namespace turfdash {

// What becomes of the file a save replaces.
enum class OldFile {
    replaced,
    // Kept beside it first, under the first free name of "<name>.bak", "<name>.bak2", ...
    kept_aside,
};

// What a save does when the file's name is a symbolic link that leads to no file yet.
enum class LinkToNoFile {
    // The file is made where the link leads: a record file the player keeps elsewhere.
    followed,
    // Nothing is made: the saved game, which the game makes and removes itself, is never made
    // through a link that someone left in its place.
    refused,
};

// The most copies of one file that are ever kept: "<name>.bak" to "<name>.bak999".
inline constexpr int BACKUP_LIMIT = 999;

// Saves `bytes` as the file at `path`, leaving the file as the player set it up:
// - a symbolic link is opened by the kernel, as any program's would be, and the file it leads to
//   is the one saved, so the link stays a link; one that leads to no file makes the file there,
//   unless `link_to_none` refuses it; a link `link_refusal` (file_access.h) refuses is not followed
//   at all;
// - a file the player may not write is left alone, and so is, for root, who may write anything,
//   a file without a single write bit ("it is write-protected");
// - the new file keeps the old one's permissions, owner and group.
// The bytes go to a temporary file of this game's own beside the file, reach the disk, and only
// then take the old file's place, so a kill at any moment leaves either the old file or the new
// one. Where that cannot be done but the player may write the file itself (a folder the player
// may not write, or an owner a new file could not keep), the file is rewritten in place through
// a journal inside the file (see rewrite_journal.h): the new bytes are written after the old ones
// before any old byte is touched, so a full disk leaves the old file as it was, and a kill leaves
// a file that reads as the old bytes or the new.
// With OldFile::kept_aside the old file is first copied the same careful way, unless the newest
// copy holds the same bytes already; a file far bigger than any the game writes is moved there
// instead, and left alone where it cannot be moved. If it cannot be kept, nothing is written.
// `kept_as`, when given, is set to where the old file was kept by this save (empty when it was
// not). On failure the old file is left as it was.
// Two games must not save one file at once: callers hold the folder's lock.
Problem replace_file(const std::filesystem::path& path, std::string_view bytes,
                     OldFile old = OldFile::replaced, std::filesystem::path* kept_as = nullptr,
                     LinkToNoFile link_to_none = LinkToNoFile::followed);

// Moves the file at `path` aside to the first free name of "<name>.bak", ..., which `kept_as`
// is set to.
Problem set_aside_file(const std::filesystem::path& path, std::filesystem::path& kept_as);

// Removes the file at `path` for good. One that is not there needs nothing done, nor does a link
// that leads to no file, which stays; a file the player may not write is left alone, as a save
// leaves it.
Problem remove_file(const std::filesystem::path& path);

// Why the file at `path` is the player's to keep as it is, if it is: a link another user put
// there, or a file the game may not write (write-protected). Nothing for a file the game may
// replace or remove, or for no file at all.
Problem left_alone(const std::filesystem::path& path);

// Where the file at `path` really lies: the file the kernel opens through the symbolic links it
// may be, or, for links that lead to no file yet, where a save would make it; `path` itself when
// the chain cannot be followed or must not be.
std::filesystem::path where_file_lies(const std::filesystem::path& path);

// The name the copy of a file would take, for the n-th copy (n from 1).
std::filesystem::path backup_path(const std::filesystem::path& path, int n);

}  // namespace turfdash
