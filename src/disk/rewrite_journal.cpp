/*
 * Builds the tail that is added to a file before its rewrite in place, and recovers the records
 * from a file that still carries one. Recovery looks for a whole tail first and takes the new
 * bytes from it; failing that, a start mark, even a partial one, shows where the old bytes end.
 * Both directions use `closing_line`, so its format has to stay the same for writing and checking.
 */
#include "disk/rewrite_journal.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "disk/digest.h"

namespace turfdash {
namespace {

constexpr std::string_view START_MARK = "\x1ATURFDASH REWRITE\r\n";
constexpr std::string_view END_MARK = "\x1ATURFDASH REWRITTEN ";

std::string closing_line(std::string_view new_bytes) {
    char line[64];
    std::snprintf(line, sizeof line, "%zu %016llx\r\n", new_bytes.size(),
                  static_cast<unsigned long long>(content_digest(new_bytes)));
    return std::string(END_MARK) + line;
}

// The new bytes of a whole tail: the closing line ends the file and names the bytes before it.
std::optional<std::string> finished_copy(std::string_view bytes) {
    if (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n") return std::nullopt;
    // The last mark is the one that counts, as the copy before it may hold any bytes.
    const std::size_t mark = bytes.rfind(END_MARK);
    if (mark == std::string_view::npos) return std::nullopt;
    // The length the closing line names; the whole line is checked against the copy below.
    const std::string_view line = bytes.substr(mark + END_MARK.size());
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), length);
    // A length greater than `mark` would make the copy begin before the file does.
    if (error != std::errc() || end == line.data() || length > mark) return std::nullopt;
    const std::string_view copy = bytes.substr(mark - length, length);
    // Building the line anew checks length, checksum and line end at once, and refuses anything
    // after it.
    if (closing_line(copy) != bytes.substr(mark)) return std::nullopt;
    return std::string(copy);
}

}  // namespace

std::string rewrite_journal(std::size_t old_size, std::string_view new_bytes) {
    std::string journal(START_MARK);
    const std::size_t copy_at = old_size + journal.size();
    // Filler keeps the copy clear of the bytes about to be overwritten. With no old bytes and 502
    // new ones, the 19-byte mark is followed by 483 filler bytes, so the copy starts at 502.
    if (copy_at < new_bytes.size()) journal.append(new_bytes.size() - copy_at, '\x1A');
    journal += new_bytes;
    journal += closing_line(new_bytes);
    return journal;
}

std::optional<std::string> interrupted_rewrite_content(std::string_view file_bytes) {
    // Must come first: once copying over the old bytes has begun, the start mark may be damaged
    // and the old bytes are no longer whole.
    if (std::optional<std::string> copy = finished_copy(file_bytes)) return copy;
    const std::size_t end = file_bytes.find('\x1A');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view tail = file_bytes.substr(end);
    // The file may end inside the start mark, so only the part that is there is compared; a lone
    // 1A at the end is enough.
    const std::size_t compared = std::min(tail.size(), START_MARK.size());
    if (tail.substr(0, compared) != START_MARK.substr(0, compared)) return std::nullopt;
    return std::string(file_bytes.substr(0, end));
}

}  // namespace turfdash
