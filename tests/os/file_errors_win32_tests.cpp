// How Windows failures on files become run-time errors, by the code
// GetLastError gives: a missing folder is path_not_found; access denied,
// write protection, sharing and lock violations are permission_denied; a
// bad drive or one that is not ready is device_unavailable; everything else
// is file_not_found. Read failures are permission_denied for access and lock
// violations, else path_file_access.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "errors/error_codes.h"
#include "os/file_errors_win32.h"

namespace {

TEST(FileErrors, OpenFailureClasses)
{
    struct Case {
        DWORD windows_error;
        std::uint32_t error;
    };
    using namespace error_code;
    for (const Case& c : {
             Case{ERROR_FILE_NOT_FOUND, file_not_found},
             Case{ERROR_PATH_NOT_FOUND, path_not_found},
             Case{ERROR_ACCESS_DENIED, permission_denied},
             Case{ERROR_WRITE_PROTECT, permission_denied},
             Case{ERROR_SHARING_VIOLATION, permission_denied},
             Case{ERROR_LOCK_VIOLATION, permission_denied},
             Case{ERROR_INVALID_DRIVE, device_unavailable},
             Case{ERROR_NOT_READY, device_unavailable},
             Case{ERROR_TOO_MANY_OPEN_FILES, file_not_found},
             Case{ERROR_WRITE_FAULT, file_not_found},
             Case{ERROR_READ_FAULT, file_not_found},
             Case{ERROR_INVALID_NAME, file_not_found},
             Case{ERROR_BAD_NETPATH, file_not_found},
         }) {
        EXPECT_EQ(open_failure_error(c.windows_error), c.error) << "Windows error " << c.windows_error;
    }
}

TEST(FileErrors, ReadFailureClasses)
{
    struct Case {
        DWORD windows_error;
        std::uint32_t error;
    };
    using namespace error_code;
    for (const Case& c : {Case{ERROR_ACCESS_DENIED, permission_denied}, Case{ERROR_LOCK_VIOLATION, permission_denied},
                          Case{ERROR_SHARING_VIOLATION, path_file_access}, Case{ERROR_READ_FAULT, path_file_access},
                          Case{ERROR_INVALID_FUNCTION, path_file_access}, Case{ERROR_INVALID_HANDLE, path_file_access}}) {
        EXPECT_EQ(read_failure_error(c.windows_error), c.error) << "Windows error " << c.windows_error;
    }
}

}  // namespace
