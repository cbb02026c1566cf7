#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace turfdash {

// A record file the game may write but not replace (its folder is the player's to read only) is
// rewritten in place, and a kill part-way must still leave the old records or the new ones. So
// the new bytes are first added after the old ones, behind an end-of-data byte and with a closing
// line that holds their length and checksum:
//
//   old bytes | 1A "TURFDASH REWRITE" CR LF | 1A ... | new bytes | 1A "TURFDASH REWRITTEN n c" CR
//   LF
//
// Only then are the new bytes written over the old and the file cut to their length. A file cut
// off while the tail was being added reads as the old bytes; one whose tail is whole reads as
// the new bytes, however far the copy over the old ones got.

// What to write at offset `old_size` of the file before the new bytes go over the old ones. The
// copy of the new bytes in it starts at or after the offset where the new bytes end.
std::string rewrite_journal(std::size_t old_size, std::string_view new_bytes);

// The records a file left by an interrupted rewrite holds: the new bytes when its tail is whole,
// else the old ones. Nothing for a file that is no interrupted rewrite.
std::optional<std::string> interrupted_rewrite_content(std::string_view file_bytes);

}  // namespace turfdash
