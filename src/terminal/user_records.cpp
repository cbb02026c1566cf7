#include "terminal/user_records.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "terminal/command_line.h"

namespace turfdash {
namespace {

bool is_absolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::string failure(const std::string& what, const std::filesystem::path& path, int error) {
    return what + " " + printable(path.string()) + ": " + std::strerror(error);
}

}  // namespace

std::filesystem::path user_records_directory(const char* xdg_data_home, const char* home,
                                             std::string& problem) {
    if (is_absolute(xdg_data_home)) return std::filesystem::path(xdg_data_home) / "turfdash";
    if (is_absolute(home)) return std::filesystem::path(home) / ".local" / "share" / "turfdash";
    problem =
        "cannot tell where to keep the records: neither XDG_DATA_HOME nor HOME is an absolute "
        "path";
    return {};
}

bool make_directories(const std::filesystem::path& directory, std::string& problem) {
    std::filesystem::path made;
    for (const auto& part : directory) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) == 0) continue;
        const int error = errno;
        struct stat info {};
        if (error == EEXIST && ::stat(made.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
        problem = failure("cannot make the directory", made, error == EEXIST ? ENOTDIR : error);
        return false;
    }
    return true;
}

}  // namespace turfdash
