#include "records/record_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <system_error>
#include <utility>

#include "records/file_access.h"
#include "records/record_file.h"
#include "records/rewrite_journal.h"

namespace turfdash {
namespace {

constexpr const char* WRITE_PROTECTED = "it is write-protected";
// More links in a row than this are a loop, as the system counts them.
constexpr int LINK_LIMIT = 40;
// A record file the game writes stays far below this; a bigger file is never copied.
constexpr off_t FAR_TOO_BIG = static_cast<off_t>(RECORD_FILE_READ_LIMIT);

SaveResult failed(std::string problem) { return SaveResult{false, std::move(problem), {}}; }
SaveResult failed_with(int error) { return failed(plain_error_text(error)); }
SaveResult backup_failed(const std::string& why) {
    return failed("the old file could not be copied aside first (" + why + ")");
}

// The file a chain of symbolic links at `path` leads to, whether or not it exists yet.
std::optional<std::filesystem::path> follow_links(std::filesystem::path path,
                                                  std::string& problem) {
    for (int links = 0; links <= LINK_LIMIT; ++links) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            return path;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) {
            problem = plain_error_text(error.value());
            return std::nullopt;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    problem = plain_error_text(ELOOP);
    return std::nullopt;
}

// Why the player may not write the file in place, if he may not. Root may write any file, so a
// file without a single write bit is how a player tells root to leave it alone too.
std::optional<std::string> write_refusal(const std::filesystem::path& file,
                                         const struct stat& info) {
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) {
        return errno == EACCES ? WRITE_PROTECTED : plain_error_text(errno);
    }
    if (::geteuid() == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return WRITE_PROTECTED;
    }
    return std::nullopt;
}

// A name beside `file` that no other game uses: this process's number and a random one.
std::filesystem::path temporary_beside(const std::filesystem::path& file) {
    static std::random_device entropy;
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%ld-%08x.tmp", static_cast<long>(::getpid()),
                  static_cast<unsigned>(entropy()));
    std::filesystem::path temporary = file;
    temporary += suffix;
    return temporary;
}

// Whether `name` is one of the temporary files this game's saves make beside `file` (or beside
// one of its backups): the file's name, a process number, a dash, eight hex digits and ".tmp".
bool is_temporary_of(const std::string& name, const std::string& file) {
    if (name.size() <= file.size() || name.compare(0, file.size(), file) != 0) return false;
    std::string_view rest = std::string_view(name).substr(file.size());
    if (rest.substr(0, 4) == ".bak") {
        rest.remove_prefix(4);
        while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') rest.remove_prefix(1);
    }
    const std::size_t dash = rest.find('-');
    if (rest.size() < 2 || rest.front() != '.' || dash == std::string_view::npos || dash < 2)
        return false;
    const std::string_view pid = rest.substr(1, dash - 1);
    const std::string_view tail = rest.substr(dash + 1);
    const auto digits = [](std::string_view text, const char* allowed) {
        return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
    };
    return digits(pid, "0123456789") && tail.size() == 12 && tail.substr(8) == ".tmp" &&
           digits(tail.substr(0, 8), "0123456789abcdef");
}

// A game killed part-way through its save leaves its temporary file behind. Saves are made
// under the records' lock, so no other game is writing one now: whatever is there is left over.
void remove_leftover_temporaries(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const std::string name = file.filename().string();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string found = entry->path().filename().string();
        if (is_temporary_of(found, name)) ::unlink((folder / found).c_str());  // where it may
    }
}

FileHandle create_temporary(const std::filesystem::path& file, std::filesystem::path& temporary) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = temporary_beside(file);
        FileHandle handle(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (handle.valid() || errno != EEXIST) return handle;
    }
    return FileHandle(-1);
}

void sync_directory_of(const std::filesystem::path& path) {
    std::filesystem::path directory = path.parent_path();
    if (directory.empty()) directory = ".";
    FileHandle handle(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.valid()) ::fsync(handle.get());  // best effort: not every file system can
}

bool name_taken(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// The first backup number not yet taken, or 0 when all are.
int first_free_backup(const std::filesystem::path& path) {
    for (int n = 1; n <= BACKUP_LIMIT; ++n) {
        if (!name_taken(backup_path(path, n))) return n;
    }
    return 0;
}

bool same_bytes_as(const std::filesystem::path& copy, std::string_view bytes) {
    std::string ignored;
    FileHandle handle = open_plain_file(copy, ignored);
    std::string held;
    return handle.valid() && read_up_to(handle.get(), held, bytes.size() + 1) && held == bytes;
}

// Keeps the file at `path` under its first free backup name. A file that is not there needs
// nothing kept, and neither does one whose newest copy holds the same bytes.
SaveResult keep_old_file_of(const std::filesystem::path& path) {
    std::string problem;
    FileHandle old_file = open_plain_file(path, problem);
    if (!old_file.valid()) {
        if (problem.empty()) return {};
        return backup_failed(problem);
    }
    const int n = first_free_backup(path);
    if (n == 0) {
        return failed(std::to_string(BACKUP_LIMIT) + " old copies of it are in the way");
    }
    const std::filesystem::path copy_path = backup_path(path, n);

    struct stat info {};
    if (::fstat(old_file.get(), &info) != 0) return backup_failed(plain_error_text(errno));
    if (info.st_size > FAR_TOO_BIG) {
        // Copying it would fill the disk for nothing: the file itself is moved aside.
        if (::rename(path.c_str(), copy_path.c_str()) != 0) {
            return failed("it is far too big to be a record file and cannot be moved aside (" +
                          plain_error_text(errno) + "): move it away yourself");
        }
        sync_directory_of(path);
        return SaveResult{true, {}, copy_path};
    }

    std::string bytes;
    if (!read_up_to(old_file.get(), bytes, static_cast<std::size_t>(FAR_TOO_BIG) + 1)) {
        return backup_failed(plain_error_text(errno));
    }
    if (n > 1 && same_bytes_as(backup_path(path, n - 1), bytes)) return {};

    std::filesystem::path temporary;
    FileHandle copy = create_temporary(path, temporary);
    if (!copy.valid()) return backup_failed(plain_error_text(errno));
    const bool copied = write_all(copy.get(), bytes) && ::fsync(copy.get()) == 0 && copy.close() &&
                        ::rename(temporary.c_str(), copy_path.c_str()) == 0;
    if (!copied) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return backup_failed(plain_error_text(error));
    }
    sync_directory_of(path);
    return SaveResult{true, {}, copy_path};
}

// Gives the new file the old one's owner and group; false where the player may not.
bool keep_owner(const FileHandle& file, const struct stat& old_info) {
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return false;
    if (info.st_uid == old_info.st_uid && info.st_gid == old_info.st_gid) return true;
    return ::fchown(file.get(), old_info.st_uid, old_info.st_gid) == 0;
}

bool write_all_at(int fd, std::string_view bytes, off_t at) {
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), at);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        at += written;
    }
    return true;
}

// Writes `bytes` over the start of the file and cuts it to their length.
bool overwrite_with(int fd, std::string_view bytes) {
    return write_all_at(fd, bytes, 0) && ::fsync(fd) == 0 &&
           ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

// Rewrites the file in place through a journal at its end: first the new bytes with their
// length and checksum after the old ones, then the new bytes over the old, then the cut.
SaveResult rewrite_in_place(const std::filesystem::path& file, std::string_view bytes) {
    FileHandle handle(::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!handle.valid()) return failed_with(errno);
    const int fd = handle.get();
    std::string old_bytes;
    if (!read_up_to(fd, old_bytes, static_cast<std::size_t>(FAR_TOO_BIG) + 1)) {
        return failed_with(errno);
    }
    // A rewrite that a kill broke off is finished first: the file then holds what it reads as.
    if (std::optional<std::string> content = interrupted_rewrite_content(old_bytes)) {
        if (!overwrite_with(fd, *content)) return failed_with(errno);
        old_bytes = std::move(*content);
    }
    const auto old_size = static_cast<off_t>(old_bytes.size());
    // A disk too full for the journal is found before a byte of the old records is touched: the
    // journal is cut off again and the file is as it was.
    const std::string journal = rewrite_journal(old_bytes.size(), bytes);
    if (!write_all_at(fd, journal, old_size) || ::fsync(fd) != 0) {
        const int error = errno;
        if (::ftruncate(fd, old_size) == 0) ::fsync(fd);
        return failed_with(error);
    }
    // From here the file reads as the new records, whatever happens: a step that fails now is
    // finished by the next game that reads the file.
    overwrite_with(fd, bytes);
    handle.close();
    return {};
}

}  // namespace

std::filesystem::path backup_path(const std::filesystem::path& path, int n) {
    std::filesystem::path copy = path;
    copy += n == 1 ? ".bak" : ".bak" + std::to_string(n);
    return copy;
}

SaveResult replace_record_file(const std::filesystem::path& path, std::string_view bytes,
                               bool keep_old_file) {
    std::string problem;
    const std::optional<std::filesystem::path> followed = follow_links(path, problem);
    if (!followed) return failed(problem);
    const std::filesystem::path& file = *followed;
    remove_leftover_temporaries(file);

    struct stat old_info {};
    bool plain_file = ::lstat(file.c_str(), &old_info) == 0 && S_ISREG(old_info.st_mode);
    if (plain_file) {
        if (std::optional<std::string> refusal = write_refusal(file, old_info)) {
            return failed(std::move(*refusal));
        }
    }
    std::filesystem::path kept_as;
    if (keep_old_file) {
        SaveResult kept = keep_old_file_of(file);
        if (!kept.saved) return kept;
        kept_as = kept.kept_as;
        // A file moved aside is no longer there to be written over.
        plain_file = ::lstat(file.c_str(), &old_info) == 0 && S_ISREG(old_info.st_mode);
    }
    const auto saved = [&](SaveResult result) {
        if (result.saved) result.kept_as = kept_as;
        return result;
    };

    std::filesystem::path temporary;
    FileHandle new_file = create_temporary(file, temporary);
    if (!new_file.valid()) {
        const int error = errno;
        if (plain_file && (error == EACCES || error == EPERM || error == EROFS)) {
            return saved(rewrite_in_place(file, bytes));
        }
        return failed_with(error);
    }
    if (plain_file) {
        if (!keep_owner(new_file, old_info)) {
            new_file = FileHandle(-1);
            ::unlink(temporary.c_str());
            return saved(rewrite_in_place(file, bytes));
        }
        ::fchmod(new_file.get(), old_info.st_mode & 07777);
    }

    const bool written =
        write_all(new_file.get(), bytes) && ::fsync(new_file.get()) == 0 && new_file.close();
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return failed_with(error);
    }
    sync_directory_of(file);
    return saved({});
}

}  // namespace turfdash
