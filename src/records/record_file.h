#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "disk/file_reading.h"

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
    // True when the fields read so far hold all that the file holds, so that writing them back
    // loses nothing the game would not drop by its own rules: they are the whole file, no end
    // byte cut it short, its last line has its end (else it may have been cut off inside a
    // number), and every number line holds a number and nothing else, one that the writer
    // writes back as the very same value. How a line ends (CR LF, a lone LF or CR) and how a
    // number is spelt ("120000" for " 120000 ", "0045", "5E+00") change nothing that is read.
    // What a text line holds is the player's own, so any text counts, even one that reads back
    // changed (leading blanks are dropped, an empty hall-of-fame name takes the default entry):
    // those are the game's rules for reading.
    bool read_whole() const;

private:
    std::optional<std::string_view> next_line();

    std::string data_;
    bool whole_;  // no end byte cut the data short
    std::size_t at_ = 0;
    bool last_line_ended_ = true;
    bool numbers_whole_ = true;  // every number line read holds its number and nothing else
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

// Record files the game writes stay far below this; a bigger file is read only this far.
inline constexpr std::size_t RECORD_FILE_READ_LIMIT = 1 << 20;

// Reads the record file at `path` as far as the limit.
FileContents read_record_file(const std::filesystem::path& path);

// Whether a file must be copied aside before it is replaced: it could not be read, it was read
// only as far as the limit, or its table did not read it whole (`read_whole` unset), so
// replacing it could lose what it holds. An empty file holds nothing to lose.
bool must_keep_old_file(const FileContents& file, bool read_whole);

}  // namespace turfdash
