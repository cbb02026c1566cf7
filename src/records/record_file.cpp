#include "records/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "console/number_format.h"

namespace turfdash {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t skip_digits(std::string_view text, std::size_t at) {
    while (at < text.size() && is_digit(text[at])) ++at;
    return at;
}

// A number whose size a double cannot hold: too big reads as the limit, too small as 0. The
// decimal exponent of its leading digit tells which.
double out_of_range_value(std::string_view digits_and_point, long exponent, bool negative) {
    const std::size_t point = std::min(digits_and_point.find('.'), digits_and_point.size());
    long first_nonzero = -1;
    long index = 0;
    for (char c : digits_and_point) {
        if (c == '.') continue;
        if (c != '0') {
            first_nonzero = index;
            break;
        }
        ++index;
    }
    if (first_nonzero < 0) return 0;
    const long leading_exponent = static_cast<long>(point) - 1 - first_nonzero + exponent;
    if (leading_exponent < 0) return 0;
    return negative ? -RECORD_NUMBER_LIMIT : RECORD_NUMBER_LIMIT;
}

bool has_nonzero_digit(std::string_view digits_and_point) {
    return digits_and_point.find_first_of("123456789") != std::string_view::npos;
}

// The double nearest to a decimal number written the C way ("-12.5e3"), or nothing when a double
// cannot hold its size: what std::from_chars gives, which not every standard library has for
// doubles. strtod rounds the same, correctly; it reads the point as the locale writes it, so the
// point is written that way first. Too big is infinite, too small a zero from digits that are not
// all zero; a number smaller than the smallest normal double keeps the value it rounds to.
std::optional<double> decimal_value(std::string number, bool nonzero) {
    const std::string_view point = std::localeconv()->decimal_point;
    if (const std::size_t at = number.find('.'); at != std::string::npos && point != ".")
        number.replace(at, 1, point);
    const double value = std::strtod(number.c_str(), nullptr);
    if (std::isinf(value) || (value == 0 && nonzero)) return std::nullopt;
    return value;
}

std::string error_text(int error) { return std::strerror(error); }

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Reads up to `limit` bytes; false (errno set) on a read error.
bool read_up_to(int fd, std::string& bytes, std::size_t limit) {
    char buffer[8192];
    while (bytes.size() < limit) {
        const std::size_t wanted = std::min(sizeof buffer, limit - bytes.size());
        const ssize_t got = ::read(fd, buffer, wanted);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileHandle& operator=(FileHandle&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, reporting the error a delayed write may only show here.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Opens an existing file for reading without ever blocking (a pipe in the file's place would).
// Fills `problem` and returns an invalid handle when the file cannot be read as a plain file;
// a file that does not exist leaves `problem` empty.
FileHandle open_plain_file(const std::filesystem::path& path, std::string& problem) {
    FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) {
        if (errno != ENOENT) problem = error_text(errno);
        return file;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        problem = error_text(errno);
        return FileHandle(-1);
    }
    if (!S_ISREG(info.st_mode)) {
        problem = "not a plain file";
        return FileHandle(-1);
    }
    return file;
}

SaveResult failed(std::string problem) { return SaveResult{false, std::move(problem)}; }

constexpr int BACKUP_LIMIT = 999;

// Copies the file at `path` to its first free backup name. A file that is not there needs no copy.
SaveResult keep_copy_of(const std::filesystem::path& path) {
    std::string problem;
    FileHandle old_file = open_plain_file(path, problem);
    if (!old_file.valid()) {
        if (problem.empty()) return {};
        return failed("its backup failed (" + problem + ")");
    }
    std::filesystem::path copy_path;
    FileHandle copy(-1);
    for (int n = 1; n <= BACKUP_LIMIT && !copy.valid(); ++n) {
        copy_path = backup_path(path, n);
        copy = FileHandle(::open(copy_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!copy.valid() && errno != EEXIST) {
            return failed("its backup failed (" + error_text(errno) + ")");
        }
    }
    if (!copy.valid()) return failed("too many backups of it already");

    bool copied = true;
    int error = 0;
    for (;;) {
        std::string chunk;
        if (!read_up_to(old_file.get(), chunk, 1 << 16)) {
            copied = false;
            error = errno;
            break;
        }
        if (chunk.empty()) break;
        if (!write_all(copy.get(), chunk)) {
            copied = false;
            error = errno;
            break;
        }
    }
    if (copied && ::fsync(copy.get()) != 0) {
        copied = false;
        error = errno;
    }
    if (copied && !copy.close()) {
        copied = false;
        error = errno;
    }
    if (!copied) {
        ::unlink(copy_path.c_str());
        return failed("its backup failed (" + error_text(error) + ")");
    }
    return {};
}

void sync_directory_of(const std::filesystem::path& path) {
    std::filesystem::path directory = path.parent_path();
    if (directory.empty()) directory = ".";
    FileHandle handle(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.valid()) ::fsync(handle.get());  // best effort: not every file system can
}

}  // namespace

RecordReader::RecordReader(std::string_view bytes)
    : data_(bytes.substr(0, bytes.find(END_OF_DATA))) {}

// A line ends at CR LF as the game writes it; a lone LF or CR also ends one, so a file edited
// elsewhere still reads line by line. The last line may lack its end.
std::optional<std::string_view> RecordReader::next_line() {
    if (at_ >= data_.size()) return std::nullopt;
    const std::string_view rest = std::string_view(data_).substr(at_);
    const std::size_t end = rest.find_first_of("\r\n");
    if (end == std::string_view::npos) {
        at_ = data_.size();
        return rest;
    }
    const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
    at_ += end + (crlf ? 2 : 1);
    return rest.substr(0, end);
}

std::optional<std::string> RecordReader::read_text_field() {
    const std::optional<std::string_view> line = next_line();
    if (!line) return std::nullopt;
    const std::size_t first = line->find_first_not_of(' ');
    if (first == std::string_view::npos) return std::string();
    return std::string(line->substr(first));
}

std::optional<double> RecordReader::read_number_field() {
    const std::optional<std::string_view> line = next_line();
    if (!line) return std::nullopt;
    return number_field_value(*line);
}

double number_field_value(std::string_view line) {
    const std::size_t start = std::min(line.find_first_not_of(' '), line.size());
    std::string_view text = line.substr(start);
    const bool negative = !text.empty() && text[0] == '-';
    std::size_t at = negative ? 1 : 0;
    const std::size_t digits_start = at;
    at = skip_digits(text, at);
    if (at == digits_start) return 0;
    if (at < text.size() && text[at] == '.') at = skip_digits(text, at + 1);
    const std::size_t mantissa_end = at;

    long exponent = 0;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        std::size_t e = at + 1;
        const bool exponent_negative = e < text.size() && text[e] == '-';
        if (e < text.size() && (text[e] == '-' || text[e] == '+')) ++e;
        const std::size_t exponent_digits = e;
        e = skip_digits(text, e);
        if (e > exponent_digits) {
            for (std::size_t d = exponent_digits; d < e; ++d) {
                exponent = std::min(exponent * 10 + (text[d] - '0'), 100000L);
            }
            if (exponent_negative) exponent = -exponent;
            at = e;
        }
    }

    std::string number(text.substr(0, at));
    if (at > mantissa_end) {
        number = std::string(text.substr(0, mantissa_end)) + "e" + std::to_string(exponent);
    }
    const std::string_view digits_and_point = text.substr(digits_start, mantissa_end - digits_start);
    const std::optional<double> value = decimal_value(number, has_nonzero_digit(digits_and_point));
    if (!value) return out_of_range_value(digits_and_point, exponent, negative);
    return std::clamp(*value, -RECORD_NUMBER_LIMIT, RECORD_NUMBER_LIMIT);
}

void RecordWriter::write_text_field(std::string_view text) {
    bytes_ += text;
    bytes_ += "\r\n";
}

// A fraction just below ten million prints as eight digits ("10000000"), which reads back as a
// number the console prints in its exponent form; such a value is written as it reads back, so
// a file the game wrote always reads back to the very same bytes.
void RecordWriter::write_number_field(double value) {
    bytes_ += number_text(number_field_value(number_text(value)));
    bytes_ += " \r\n";
}

RecordFile read_record_file(const std::filesystem::path& path) {
    RecordFile file;
    FileHandle handle = open_plain_file(path, file.problem);
    if (!handle.valid()) {
        file.status = file.problem.empty() ? RecordFile::Status::missing
                                           : RecordFile::Status::unreadable;
        return file;
    }
    if (!read_up_to(handle.get(), file.bytes, RECORD_FILE_READ_LIMIT + 1)) {
        file.status = RecordFile::Status::unreadable;
        file.problem = error_text(errno);
        file.bytes.clear();
        return file;
    }
    file.status = RecordFile::Status::read;
    if (file.bytes.size() > RECORD_FILE_READ_LIMIT) {
        file.bytes.resize(RECORD_FILE_READ_LIMIT);
        file.cut_short = true;
    }
    return file;
}

bool must_keep_old_file(const RecordFile& file, bool read_exactly) {
    switch (file.status) {
    case RecordFile::Status::missing: return false;
    case RecordFile::Status::unreadable: return true;
    case RecordFile::Status::read: return !file.bytes.empty() && (!read_exactly || file.cut_short);
    }
    return true;
}

std::filesystem::path backup_path(const std::filesystem::path& path, int n) {
    std::filesystem::path copy = path;
    copy += n == 1 ? ".bak" : ".bak" + std::to_string(n);
    return copy;
}

SaveResult replace_record_file(const std::filesystem::path& path, std::string_view bytes,
                               bool keep_old_file) {
    if (keep_old_file) {
        SaveResult kept = keep_copy_of(path);
        if (!kept.saved) return kept;
    }

    std::filesystem::path temporary = path;
    temporary += ".tmp";
    FileHandle file(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file.valid()) return failed(error_text(errno));

    // The new file keeps the old one's permissions.
    struct stat old_info {};
    if (::stat(path.c_str(), &old_info) == 0 && S_ISREG(old_info.st_mode)) {
        ::fchmod(file.get(), old_info.st_mode & 07777);
    }

    const bool written = write_all(file.get(), bytes) && ::fsync(file.get()) == 0 && file.close();
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return failed(error_text(error));
    }
    sync_directory_of(path);
    return {};
}

}  // namespace turfdash
