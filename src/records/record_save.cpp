#include "records/record_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

#include "records/file_access.h"

namespace turfdash {
namespace {

constexpr const char* WRITE_PROTECTED = "it is write-protected";
// More links in a row than this are a loop, as the system counts them.
constexpr int LINK_LIMIT = 40;

SaveResult failed(std::string problem) { return SaveResult{false, std::move(problem)}; }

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
            problem = error.message();
            return std::nullopt;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    problem = error_text(ELOOP);
    return std::nullopt;
}

// Why the player may not write the file in place, if he may not. Root may write any file, so a
// file without a single write bit is how a player tells root to leave it alone too.
std::optional<std::string> write_refusal(const std::filesystem::path& file,
                                         const struct stat& info) {
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) {
        return errno == EACCES ? WRITE_PROTECTED : error_text(errno);
    }
    if (::geteuid() == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return WRITE_PROTECTED;
    }
    return std::nullopt;
}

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
    if (!copy.valid()) return failed(std::to_string(BACKUP_LIMIT) + " backups of it exist already");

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

// Gives the new file the old one's owner and group; false where the player may not.
bool keep_owner(const FileHandle& file, const struct stat& old_info) {
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return false;
    if (info.st_uid == old_info.st_uid && info.st_gid == old_info.st_gid) return true;
    return ::fchown(file.get(), old_info.st_uid, old_info.st_gid) == 0;
}

// Writes the bytes over the file itself, then cuts it to their length once they are on disk.
SaveResult rewrite_in_place(const std::filesystem::path& file, std::string_view bytes) {
    FileHandle handle(::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!handle.valid()) return failed(error_text(errno));
    const auto length = static_cast<off_t>(bytes.size());
    if (length > 0) {
        const int room = ::posix_fallocate(handle.get(), 0, length);
        if (room != 0 && room != EOPNOTSUPP) return failed(error_text(room));
    }
    if (!write_all(handle.get(), bytes) || ::fsync(handle.get()) != 0 ||
        ::ftruncate(handle.get(), length) != 0 || ::fsync(handle.get()) != 0 || !handle.close()) {
        return failed(error_text(errno));
    }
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

    struct stat old_info {};
    const bool plain_file = ::lstat(file.c_str(), &old_info) == 0 && S_ISREG(old_info.st_mode);
    if (plain_file) {
        if (std::optional<std::string> refusal = write_refusal(file, old_info)) {
            return failed(std::move(*refusal));
        }
    }
    if (keep_old_file) {
        SaveResult kept = keep_copy_of(file);
        if (!kept.saved) return kept;
    }

    std::filesystem::path temporary = file;
    temporary += ".tmp";
    FileHandle new_file(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!new_file.valid()) {
        const int error = errno;
        if (plain_file && (error == EACCES || error == EPERM || error == EROFS)) {
            return rewrite_in_place(file, bytes);
        }
        return failed(error_text(error));
    }
    if (plain_file) {
        if (!keep_owner(new_file, old_info)) {
            new_file = FileHandle(-1);
            ::unlink(temporary.c_str());
            return rewrite_in_place(file, bytes);
        }
        ::fchmod(new_file.get(), old_info.st_mode & 07777);
    }

    const bool written =
        write_all(new_file.get(), bytes) && ::fsync(new_file.get()) == 0 && new_file.close();
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return failed(error_text(error));
    }
    sync_directory_of(file);
    return {};
}

}  // namespace turfdash
