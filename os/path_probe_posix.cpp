/*
 * Sorts a path by stat first and then, for a regular file, by opening it and reading one byte, so
 * a file that opens but cannot be read still counts as unreadable.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "os/path_probe.h"
#include "os/system_message.h"

PathProbe probe_path(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {PathKind::nothing, {}};
        return {PathKind::unreadable, system_message(errno)};
    }
    if (S_ISDIR(status.st_mode)) return {PathKind::folder, {}};
    // Tested before the open, which would wait on a FIFO for a writer.
    if (!S_ISREG(status.st_mode)) return {PathKind::not_a_file, {}};
    const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (handle < 0) return {PathKind::unreadable, system_message(errno)};
    char first = 0;
    const ssize_t got = ::read(handle, &first, 1);
    // Saved before close, which may change errno.
    const int reason = errno;
    ::close(handle);
    if (got < 0) return {PathKind::unreadable, system_message(reason)};
    return {};
}
