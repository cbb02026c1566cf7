/*
 * Opens, reads, writes and closes files through the system calls, carrying on after interrupted or
 * partial transfers. A handle from open_plain_file owns its descriptor and closes it when
 * destroyed, while the transfer functions take the bare number and leave it open.
 */
#include "records/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace turfdash {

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

bool read_up_to(int fd, std::string& bytes, std::size_t limit) {
    char buffer[8192];
    // Bytes already in the string count towards the limit, and new ones go after them.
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

FileHandle::~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileHandle::close() {
    const int fd = fd_;
    // Forgetting the descriptor first keeps the destructor from closing the same number again.
    fd_ = -1;
    return ::close(fd) == 0;
}

FileHandle open_plain_file(const std::filesystem::path& path, std::string& problem) {
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO.
    FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) {
        // A missing file gives an invalid handle and leaves the problem text as it was.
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

}  // namespace turfdash
