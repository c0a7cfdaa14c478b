#include "os/file_errors_win32.h"

#include <windows.h>

#include "errors/error_codes.h"

std::uint32_t open_failure_error(std::uint32_t windows_error)
{
    switch (windows_error) {
    case ERROR_PATH_NOT_FOUND: return error_code::path_not_found;
    case ERROR_ACCESS_DENIED:       // among others, a folder opened as a file
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:   // another program holds the file without sharing it
    case ERROR_LOCK_VIOLATION:
        return error_code::permission_denied;
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:           // a drive without its disc
        return error_code::device_unavailable;
    // A missing file, too many open files, write and read faults, bad names,
    // and the rest.
    default: return error_code::file_not_found;
    }
}

std::uint32_t read_failure_error(std::uint32_t windows_error)
{
    switch (windows_error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_LOCK_VIOLATION:      // a range another program has locked
        return error_code::permission_denied;
    default: return error_code::path_file_access;
    }
}
