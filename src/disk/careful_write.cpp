#include "disk/careful_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "disk/file_access.h"
#include "disk/rewrite_journal.h"

namespace turfdash {
namespace {

constexpr const char* WRITE_PROTECTED = "it is write-protected";
// The files the game writes stay far below this; a bigger file is never copied.
constexpr off_t FAR_TOO_BIG = off_t{1} << 20;

Problem failed_with(int error) { return plain_error_text(error); }
Problem backup_failed(const std::string& why) {
    return "the old file could not be copied aside first (" + why + ")";
}

bool is_link(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The file a chain of symbolic links at `path` leads to, followed by hand, whether or not it
// exists yet.
std::optional<std::filesystem::path> follow_links(std::filesystem::path path, Problem& problem) {
    for (int links = 0; links <= LINK_LIMIT; ++links) {
        if (!is_link(path)) return path;
        const std::optional<std::filesystem::path> target = read_link(path);
        if (!target) {
            problem = plain_error_text(errno);
            return std::nullopt;
        }
        path = target->is_absolute() ? *target : path.parent_path() / *target;
    }
    problem = plain_error_text(ELOOP);
    return std::nullopt;
}

// Where the file open at `file` lies, by the name the kernel found it under, `named` being the
// name it was opened by; nothing when no name of the folder it lies in can be told.
std::optional<std::filesystem::path> where_open_file_lies(const FileHandle& file,
                                                          const std::filesystem::path& named) {
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0) return std::nullopt;
    const auto names_it = [&](const std::filesystem::path& candidate) {
        struct stat found {};
        return ::lstat(candidate.c_str(), &found) == 0 && found.st_dev == opened.st_dev &&
               found.st_ino == opened.st_ino;
    };
    const std::optional<std::filesystem::path> by_kernel =
        read_link("/proc/self/fd/" + std::to_string(file.get()));
    if (by_kernel && names_it(*by_kernel)) return by_kernel;
    // Without /proc the links are followed by hand once more: the file found there must be the
    // very file the kernel opened.
    Problem ignored;
    const std::optional<std::filesystem::path> by_hand = follow_links(named, ignored);
    if (by_hand && names_it(*by_hand)) return by_hand;
    return std::nullopt;
}

// The file a save of `path` writes.
struct FileToSave {
    std::filesystem::path path;
    // Made empty just now where a link to no file leads, for the save to take its place.
    bool made_now = false;
};

// The file a save of `path` writes: `path` itself, or, when it is a symbolic link, the file the
// kernel opens through it, so that the kernel's protection for links applies as it would to any
// program the player runs.
std::optional<FileToSave> file_to_save(const std::filesystem::path& path, LinkToNoFile link_to_none,
                                       Problem& problem) {
    if (!is_link(path)) return FileToSave{path};
    if ((problem = link_refusal(path))) return std::nullopt;
    FileHandle opened(::open(path.c_str(), O_PATH | O_CLOEXEC));
    bool made_now = false;
    if (!opened.valid() && errno == ENOENT) {
        if (link_to_none == LinkToNoFile::refused) {
            problem = "it is a link that leads to no file";
            return std::nullopt;
        }
        // Made by the kernel through the link, the file lies where the kernel says it does.
        opened = FileHandle(
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
        made_now = opened.valid();
    }
    if (!opened.valid()) {
        problem = plain_error_text(errno);
        return std::nullopt;
    }
    std::optional<std::filesystem::path> lies = where_open_file_lies(opened, path);
    if (!lies) {
        problem = "where its links lead cannot be told";
        return std::nullopt;
    }
    return FileToSave{std::move(*lies), made_now};
}

// Why the player may not write the file in place, if he may not. Root may write any file, so a
// file without a single write bit is how a player tells root to leave it alone too.
Problem write_refusal(const std::filesystem::path& file, const struct stat& info) {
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

// Whether `name` is one of the temporary files the careful write makes beside `file` (or beside
// one of its copies): the file's name, a process number, a dash, eight hex digits and ".tmp".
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

// A game killed part-way through a save leaves its temporary file behind. Saves are made under
// the folder's lock, so no other game is writing one now: whatever is there is left over.
void remove_leftover_temporaries(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    const std::string name = file.filename().string();
    for (const std::string& found : names_in(folder)) {
        if (is_temporary_of(found, name)) ::unlink((folder / found).c_str());  // where it may
    }
}

// A temporary file of this game's own beside `file`, open for writing.
struct Temporary {
    FileHandle handle{-1};
    std::filesystem::path path;
};

Temporary create_temporary(const std::filesystem::path& file) {
    Temporary temporary;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary.path = temporary_beside(file);
        temporary.handle = FileHandle(::open(
            temporary.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (temporary.handle.valid() || errno != EEXIST) break;
    }
    return temporary;
}

// The careful write's last steps: the bytes into the temporary file, onto the disk, then the
// temporary file in `target`'s place for good. Whatever fails, the temporary file goes.
Problem put_in_place(Temporary temporary, std::string_view bytes,
                     const std::filesystem::path& target) {
    const bool written = write_all(temporary.handle.get(), bytes) &&
                         ::fsync(temporary.handle.get()) == 0 && temporary.handle.close() &&
                         ::rename(temporary.path.c_str(), target.c_str()) == 0;
    if (!written) {
        const int error = errno;
        ::unlink(temporary.path.c_str());
        return failed_with(error);
    }
    sync_folder(target.parent_path());
    return std::nullopt;
}

// The number of the first backup name not yet taken, or 0 when all are.
int first_free_backup(const std::filesystem::path& path, Problem& problem) {
    for (int n = 1; n <= BACKUP_LIMIT; ++n) {
        struct stat info {};
        if (::lstat(backup_path(path, n).c_str(), &info) != 0 && errno == ENOENT) return n;
    }
    problem = std::to_string(BACKUP_LIMIT) + " old copies of it are in the way";
    return 0;
}

bool same_bytes_as(const std::filesystem::path& copy, std::string_view bytes) {
    Problem ignored;
    FileHandle handle = open_plain_file(copy, ignored);
    std::string held;
    return handle.valid() && read_up_to(handle.get(), held, bytes.size() + 1) && held == bytes;
}

// Keeps the file at `path` under its first free backup name. A file that is not there needs
// nothing kept, and neither does one whose newest copy holds the same bytes. The copy is given
// no wider permissions than the file it copies.
Problem keep_old_file_of(const std::filesystem::path& path, std::filesystem::path& kept_as) {
    Problem problem;
    FileHandle old_file = open_plain_file(path, problem);
    if (!old_file.valid()) return problem ? backup_failed(*problem) : std::nullopt;
    const int n = first_free_backup(path, problem);
    if (n == 0) return problem;
    const std::filesystem::path copy_path = backup_path(path, n);

    struct stat info {};
    if (::fstat(old_file.get(), &info) != 0) return backup_failed(plain_error_text(errno));
    if (info.st_size > FAR_TOO_BIG) {
        // Copying it would fill the disk for nothing: the file itself is moved aside.
        if (::rename(path.c_str(), copy_path.c_str()) != 0) {
            return "it is far too big to be a record file and cannot be moved aside (" +
                   plain_error_text(errno) + "): move it away yourself";
        }
        sync_folder(path.parent_path());
        kept_as = copy_path;
        return std::nullopt;
    }

    std::string bytes;
    if (!read_up_to(old_file.get(), bytes, static_cast<std::size_t>(FAR_TOO_BIG) + 1)) {
        return backup_failed(plain_error_text(errno));
    }
    if (n > 1 && same_bytes_as(backup_path(path, n - 1), bytes)) return std::nullopt;

    Temporary copy = create_temporary(path);
    if (!copy.handle.valid()) return backup_failed(plain_error_text(errno));
    ::fchmod(copy.handle.get(), info.st_mode & 0777);
    if (Problem not_put = put_in_place(std::move(copy), bytes, copy_path)) {
        return backup_failed(*not_put);
    }
    kept_as = copy_path;
    return std::nullopt;
}

// Gives the new file the old one's owner and group; false where the player may not.
bool keep_owner(const FileHandle& file, const struct stat& old_info) {
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return false;
    if (info.st_uid == old_info.st_uid && info.st_gid == old_info.st_gid) return true;
    return ::fchown(file.get(), old_info.st_uid, old_info.st_gid) == 0;
}

// Writes `bytes` over the start of the file and cuts it to their length.
bool overwrite_with(int fd, std::string_view bytes) {
    return write_all(fd, bytes) && ::fsync(fd) == 0 &&
           ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

// Rewrites the file in place through a journal at its end: first the new bytes with their
// length and checksum after the old ones, then the new bytes over the old, then the cut.
Problem rewrite_in_place(const std::filesystem::path& file, std::string_view bytes) {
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
    // A disk too full for the journal is found before a byte of the old file is touched: the
    // journal is cut off again and the file is as it was.
    const std::string journal = rewrite_journal(old_bytes.size(), bytes);
    if (!write_all(fd, journal, old_size) || ::fsync(fd) != 0) {
        const int error = errno;
        if (::ftruncate(fd, old_size) == 0) ::fsync(fd);
        return failed_with(error);
    }
    // From here the file reads as the new bytes, whatever happens: a step that fails now is
    // finished by the next game that reads the file.
    overwrite_with(fd, bytes);
    handle.close();
    return std::nullopt;
}

// Writes the new file in the old one's place, carefully where the folder lets the game, else in
// place; `old_info` describes the plain file standing there, if one does.
Problem write_over(const std::filesystem::path& file, std::string_view bytes,
                   const struct stat* old_info) {
    Temporary temporary = create_temporary(file);
    if (!temporary.handle.valid()) {
        const int error = errno;
        if (old_info && (error == EACCES || error == EPERM || error == EROFS)) {
            return rewrite_in_place(file, bytes);
        }
        return failed_with(error);
    }
    if (old_info) {
        if (!keep_owner(temporary.handle, *old_info)) {
            temporary.handle = FileHandle(-1);
            ::unlink(temporary.path.c_str());
            return rewrite_in_place(file, bytes);
        }
        ::fchmod(temporary.handle.get(), old_info->st_mode & 07777);
    }
    return put_in_place(std::move(temporary), bytes, file);
}

bool is_plain_file(const std::filesystem::path& file, struct stat& info) {
    return ::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::filesystem::path backup_path(const std::filesystem::path& path, int n) {
    std::filesystem::path copy = path;
    copy += n == 1 ? ".bak" : ".bak" + std::to_string(n);
    return copy;
}

std::filesystem::path where_file_lies(const std::filesystem::path& path) {
    if (!is_link(path) || link_refusal(path)) return path;
    const FileHandle opened(::open(path.c_str(), O_PATH | O_CLOEXEC));
    if (opened.valid()) {
        if (std::optional<std::filesystem::path> lies = where_open_file_lies(opened, path)) {
            return *lies;
        }
    }
    // A link to no file: where a save would make it.
    Problem ignored;
    return follow_links(path, ignored).value_or(path);
}

Problem replace_file(const std::filesystem::path& path, std::string_view bytes, OldFile old,
                     std::filesystem::path* kept_as, LinkToNoFile link_to_none) {
    if (kept_as) kept_as->clear();
    Problem problem;
    const std::optional<FileToSave> found = file_to_save(path, link_to_none, problem);
    if (!found) return problem;
    const std::filesystem::path& file = found->path;
    remove_leftover_temporaries(file);

    // A file made just now holds nothing to keep or to leave alone.
    struct stat old_info {};
    bool plain_file = !found->made_now && is_plain_file(file, old_info);
    if (plain_file) {
        if (Problem refusal = write_refusal(file, old_info)) return refusal;
    }
    std::filesystem::path kept;
    if (old == OldFile::kept_aside && !found->made_now) {
        if (Problem not_kept = keep_old_file_of(file, kept)) return not_kept;
        // A file moved aside is no longer there to be written over.
        plain_file = is_plain_file(file, old_info);
    }

    Problem written = write_over(file, bytes, plain_file ? &old_info : nullptr);
    if (written && found->made_now) ::unlink(file.c_str());  // no empty file is left there
    if (!written && kept_as) *kept_as = kept;
    return written;
}

Problem set_aside_file(const std::filesystem::path& path, std::filesystem::path& kept_as) {
    Problem problem;
    const int n = first_free_backup(path, problem);
    if (n == 0) return problem;
    const std::filesystem::path backup = backup_path(path, n);
    if (::rename(path.c_str(), backup.c_str()) != 0) return failed_with(errno);
    sync_folder(path.parent_path());
    kept_as = backup;
    return std::nullopt;
}

Problem left_alone(const std::filesystem::path& path) {
    if (Problem refused = link_refusal(path)) return refused;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return S_ISREG(info.st_mode) ? write_refusal(path, info) : std::nullopt;
}

Problem remove_file(const std::filesystem::path& path) {
    if (Problem refused = left_alone(path)) return refused;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Nothing there, or a link to no file: there is no file to remove, and a link stays.
        return errno == ENOENT ? std::nullopt : failed_with(errno);
    }
    if (::unlink(path.c_str()) != 0) return errno == ENOENT ? std::nullopt : failed_with(errno);
    sync_folder(path.parent_path());
    return std::nullopt;
}

}  // namespace turfdash
