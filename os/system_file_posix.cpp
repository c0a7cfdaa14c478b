#include "os/system_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "errors/error_codes.h"
#include "os/file_errors_posix.h"
#include "os/typed_name.h"

namespace {

int descriptor(SystemFile file)
{
    return static_cast<int>(file);
}

// Linux reports a missing directory in the path as a missing file (ENOENT);
// the directory part is checked to tell the two apart.
bool parent_missing(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return false;
    const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
    struct stat status {};
    return ::stat(parent.c_str(), &status) != 0 || !S_ISDIR(status.st_mode);
}

// Only regular files are read. A directory opens on Linux but holds no text.
// A device or a FIFO has no size, so the end test calls it ended at once,
// while a read made without that test could run forever (/dev/zero gives an
// endless field). Refusing them at open keeps the number free, as for a name
// that does not exist.
std::uint32_t refusal(const struct stat& status)
{
    if (S_ISREG(status.st_mode)) return 0;
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return error_code::device_unavailable;
    return error_code::file_not_found;
}

}  // namespace

std::string system_file_path(std::string name)
{
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

namespace {

// The open and, when it failed, the system's reason.
struct PathOpened {
    SystemFileOpened opened;
    int reason = 0;
};

PathOpened open_path(const std::string& path)
{
    // O_NONBLOCK only for the open itself: a FIFO would otherwise wait there
    // for a writer, forever if none comes.
    int handle = -1;
    do {
        handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0) {
        const int reason = errno;
        return {{no_system_file, open_failure_error(reason, reason == ENOENT && parent_missing(path))}, reason};
    }
    struct stat status {};
    const std::uint32_t refused = ::fstat(handle, &status) != 0 ? error_code::file_not_found : refusal(status);
    if (refused != 0) {
        ::close(handle);
        return {{no_system_file, refused}, 0};
    }
    const int flags = ::fcntl(handle, F_GETFL);
    if (flags >= 0) ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
    return {{handle, 0}, 0};
}

}  // namespace

const bool system_file_opens_typed_bytes = true;

SystemFileOpened system_file_open(const std::string& name)
{
    return open_path(system_file_path(name)).opened;
}

SystemFileOpened system_file_open_typed(const std::string& typed)
{
    const std::string by_characters = typed_name_utf8(typed);
    const PathOpened first = open_path(system_file_path(by_characters));
    const bool nothing_there = first.reason == ENOENT || first.reason == ENOTDIR;
    if (!nothing_there || by_characters == typed) return first.opened;
    return system_file_open(typed);
}

SystemFileRead system_file_read(SystemFile file, std::uint8_t* buffer, std::size_t size)
{
    ssize_t got = 0;
    do {
        got = ::read(descriptor(file), buffer, size);
    } while (got < 0 && errno == EINTR);
    if (got < 0) return {0, read_failure_error(errno)};
    return {static_cast<std::size_t>(got), 0};
}

SystemFileRead system_file_read_at(SystemFile file, std::int64_t offset, std::uint8_t* buffer, std::size_t size)
{
    ssize_t got = 0;
    do {
        got = ::pread(descriptor(file), buffer, size, static_cast<off_t>(offset));
    } while (got < 0 && errno == EINTR);
    if (got < 0) return {0, read_failure_error(errno)};
    return {static_cast<std::size_t>(got), 0};
}

std::optional<std::int64_t> system_file_size(SystemFile file)
{
    struct stat status {};
    if (::fstat(descriptor(file), &status) != 0) return std::nullopt;
    return static_cast<std::int64_t>(status.st_size);
}

void system_file_close(SystemFile file)
{
    ::close(descriptor(file));
}
