#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace turfdash {

// The record files hold one field per line, CR LF after every line: a text line is the text as
// it stands, a number line is the number in the form the console prints it (a blank or "-", the
// digits, a blank). Both the hall of fame and the roll of honour are written this way.

// A byte 0x1A marks the end of the data wherever it stands.
inline constexpr char END_OF_DATA = '\x1A';
// Numbers read beyond this size are held at it, so that every value read can still be shown in
// its field and written back.
inline constexpr double RECORD_NUMBER_LIMIT = 1e18;

// Reads the fields of a record file, line by line, from the file's bytes.
class RecordReader {
public:
    explicit RecordReader(std::string_view bytes);

    // The next line with its leading blanks dropped; nothing once the data has run out.
    std::optional<std::string> read_text_field();
    // The number the next line begins with (0 when it begins with anything else); nothing once
    // the data has run out.
    std::optional<double> read_number_field();

private:
    std::optional<std::string_view> next_line();

    std::string data_;
    std::size_t at_ = 0;
};

// The number a line begins with, after its leading blanks: an optional minus sign, digits, an
// optional fraction and an optional exponent (the console prints ten million and above as, say,
// "1.234568E+07"). Anything else reads as 0.
double number_field_value(std::string_view line);

// Builds the bytes of a record file, field by field.
class RecordWriter {
public:
    void write_text_field(std::string_view text);
    void write_number_field(double value);
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// A record file as found on disk.
struct RecordFile {
    enum class Status { missing, read, unreadable };
    Status status = Status::missing;
    std::string bytes;    // what was read (at most RECORD_FILE_READ_LIMIT bytes)
    std::string problem;  // why an existing file could not be read
    bool cut_short = false;  // the file holds more than was read
};

// Record files the game writes stay far below this; a bigger file is read only this far.
inline constexpr std::size_t RECORD_FILE_READ_LIMIT = 1 << 20;

RecordFile read_record_file(const std::filesystem::path& path);

// Whether a file must be copied aside before it is replaced: it could not be read, or the table
// read from it would not write it back byte for byte. An empty file holds nothing to lose.
bool must_keep_old_file(const RecordFile& file, bool read_exactly);

struct SaveResult {
    bool saved = true;
    std::string problem;  // why the file could not be saved, for the player
};

// Replaces the file at `path` with `bytes` so that a crash at any moment leaves either the old
// file or the new one: the bytes go to a temporary file beside it, reach the disk, and only then
// take the old file's place. With `keep_old_file` the old file is first copied beside it, under
// the first free name of "<name>.bak", "<name>.bak2", ...; if that copy cannot be made, nothing
// is replaced. On failure the old file is left as it was.
SaveResult replace_record_file(const std::filesystem::path& path, std::string_view bytes,
                               bool keep_old_file);

// The name the copy of a file would take, for the n-th copy (n from 1).
std::filesystem::path backup_path(const std::filesystem::path& path, int n);

}  // namespace turfdash
