#include "os/file_errors_posix.h"

#include <cerrno>

#include "errors/error_codes.h"

std::uint32_t open_failure_error(int errno_value, bool parent_missing)
{
    switch (errno_value) {
    case ENOENT: return parent_missing ? error_code::path_not_found : error_code::file_not_found;
    // A component of the path that is a file where a directory should be.
    case ENOTDIR: return error_code::path_not_found;
    case EACCES:
    case EPERM:
    case EROFS:
    // A file locked by another process (the lock violation of other systems).
    case EAGAIN:
        return error_code::permission_denied;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case EIO:
        return error_code::device_unavailable;
    // Too many open files, names too long, symbolic link loops, and the rest.
    default: return error_code::file_not_found;
    }
}

std::uint32_t read_failure_error(int errno_value)
{
    switch (errno_value) {
    case EACCES:
    case EPERM:
    case EAGAIN:
        return error_code::permission_denied;
    default: return error_code::path_file_access;
    }
}
