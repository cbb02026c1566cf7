/*
 * Turns POSIX file calls into results the rest of the game can test: false, an empty value, an
 * invalid `FileHandle` or a `Problem` in words. Opening a file first walks its chain of links
 * through `read_link`, then opens it, then checks the type of what was really opened. The
 * descriptor belongs to its `FileHandle` from that moment, so each early return closes it. Where a
 * function reports only false, the cause is in errno and must be read before another system call
 * changes it.
 */
#include "disk/file_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace turfdash {

std::string plain_error_text(int error) {
    static const struct {
        int error;
        const char* words;
    } plain[] = {
        {EACCES, "the game may not write there"},
        {EPERM, "the game may not write there"},
        {EROFS, "the disk is read-only"},
        {ENOSPC, "the disk is full"},
        {EDQUOT, "the disk space allowed to you is used up"},
        {EFBIG, "the system allows no file that large"},
        {ENOENT, "its folder is missing"},
        {ENOTDIR, "its folder is missing"},
        {EISDIR, "a folder stands where the file should be"},
        {ELOOP, "its links go round in a circle"},
        {EIO, "the disk or the browser's storage failed to keep it"},
        {ENAMETOOLONG, "its name is too long for the system"},
        {EMFILE, "too many files are open"},
        {ENFILE, "too many files are open"},
    };
    // Several codes share one text; a code missing from the table falls through to the system's
    // own words.
    for (const auto& entry : plain) {
        if (entry.error == error) return entry.words;
    }
    std::string words = std::strerror(error);
    // The capital goes so that the text can follow other words in a sentence, as the table's texts
    // do.
    if (!words.empty())
        words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
    return words;
}

bool write_all(int fd, std::string_view bytes, off_t at) {
    while (!bytes.empty()) {
        // One call may write less than asked. If 100 bytes are wanted at offset 20 and 60 go out,
        // the next turn writes the remaining 40 at offset 80.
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

// Appends to `bytes`, and what it already holds counts towards `limit`. Reaching the end of the
// file early is success, with fewer bytes.
bool read_up_to(int fd, std::string& bytes, std::size_t limit) {
    char buffer[8192];
    while (bytes.size() < limit) {
        const std::size_t wanted = std::min(sizeof buffer, limit - bytes.size());
        const ssize_t got = ::read(fd, buffer, wanted);
        if (got < 0) {
            // A signal came before any byte was read, so the same request can be repeated without
            // loss.
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

FileHandle::~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileHandle::close() {
    const int fd = fd_;
    // Cleared before the call, so the destructor cannot close the same number again after it has
    // been given to another file.
    fd_ = -1;
    return ::close(fd) == 0;
}

std::optional<std::filesystem::path> read_link(const std::filesystem::path& path) {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t got = ::readlink(path.c_str(), target.data(), target.size());
        if (got < 0) return std::nullopt;
        // readlink cuts a long target without an error and adds no terminator. Only a result
        // shorter than the buffer is surely whole; 256 bytes in a 256-byte buffer means trying
        // again with 512.
        if (static_cast<std::size_t>(got) < target.size()) {
            target.resize(static_cast<std::size_t>(got));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// The names come in the order the folder yields them, unsorted.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return names;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(listing);
    return names;
}

Problem link_refusal(const std::filesystem::path& path) {
    std::filesystem::path link = path;
    // Links that go round in a circle leave this loop without a refusal; the open that follows
    // reports them as ELOOP.
    for (int links = 0; links < LINK_LIMIT; ++links) {
        struct stat link_info {};
        // lstat looks at the link itself, where stat would look at its target. The walk ends at
        // the first name that is no link.
        if (::lstat(link.c_str(), &link_info) != 0 || !S_ISLNK(link_info.st_mode)) break;
        const std::filesystem::path folder = link.parent_path();
        struct stat folder_info {};
        const bool shared = ::stat(folder.c_str(), &folder_info) == 0 &&
                            (folder_info.st_mode & S_ISVTX) != 0 &&
                            (folder_info.st_mode & S_IWOTH) != 0;
        // In a sticky folder owned by root, the player's own links and root's pass, and those of
        // any other user are refused.
        if (shared && link_info.st_uid != ::geteuid() && link_info.st_uid != folder_info.st_uid) {
            return "it is a link another user put there";
        }
        const std::optional<std::filesystem::path> target = read_link(link);
        if (!target) break;
        // A relative target counts from the folder of its link: /a/b holding "c" leads to /a/c.
        link = target->is_absolute() ? *target : folder / *target;
    }
    return std::nullopt;
}

FileHandle open_plain_file(const std::filesystem::path& path, Problem& problem) {
    if ((problem = link_refusal(path))) return FileHandle(-1);
    FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) {
        // A link whose target is gone also gives ENOENT, so it counts as a missing file.
        if (errno != ENOENT) problem = plain_error_text(errno);
        return file;
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the answer holds for the very file that
    // will be read.
    if (::fstat(file.get(), &info) != 0) {
        problem = plain_error_text(errno);
        return FileHandle(-1);
    }
    if (!S_ISREG(info.st_mode)) {
        problem = "something that is not a plain file has its name";
        return FileHandle(-1);
    }
    return file;
}

FileHandle open_folder(const std::filesystem::path& folder) {
    return FileHandle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

void sync_folder(const std::filesystem::path& folder) {
    const FileHandle handle = open_folder(folder);
    if (handle.valid()) ::fsync(handle.get());  // best effort: not every file system can
}

}  // namespace turfdash
