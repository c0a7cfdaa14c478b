// How POSIX failures on files become run-time errors: a missing directory
// is path_not_found, no permission permission_denied, an unavailable device
// device_unavailable, everything else file_not_found; read failures are
// permission_denied or path_file_access.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>

#include "errors/error_state.h"
#include "os/file_errors_posix.h"

namespace {

// Runs tables of errno values through the two functions that turn a failed open and a failed read
// into run-time errors. The tables are separate because the same errno can mean different errors:
// EIO is device_unavailable on opening but path_file_access on reading.
TEST(FileErrors, OpenFailureClasses)
{
    struct Case {
        int errno_value;
        // ENOENT alone does not tell a missing file from a missing directory, so this flag
        // decides: false gives file_not_found, true path_not_found. ENOTDIR gives path_not_found
        // even with the flag false.
        bool parent_missing;
        std::uint32_t error;
    };
    using namespace error_code;
    for (const Case& c : {
             Case{ENOENT, false, file_not_found},
             Case{ENOENT, true, path_not_found},
             Case{ENOTDIR, false, path_not_found},
             Case{EACCES, false, permission_denied},
             Case{EPERM, false, permission_denied},
             Case{EROFS, false, permission_denied},
             Case{EAGAIN, false, permission_denied},
             Case{ENXIO, false, device_unavailable},
             Case{ENODEV, false, device_unavailable},
             Case{ENOMEDIUM, false, device_unavailable},
             Case{EIO, false, device_unavailable},
             Case{EMFILE, false, file_not_found},
             Case{ENFILE, false, file_not_found},
             Case{ENAMETOOLONG, false, file_not_found},
             Case{ELOOP, false, file_not_found},
             Case{EINVAL, false, file_not_found},
         }) {
        EXPECT_EQ(open_failure_error(c.errno_value, c.parent_missing), c.error) << "errno " << c.errno_value;
    }
}

TEST(FileErrors, ReadFailureClasses)
{
    // EACCES, EPERM and EAGAIN give the same error here as on opening; EINVAL does not, being
    // path_file_access here and file_not_found there.
    struct Case {
        int errno_value;
        std::uint32_t error;
    };
    using namespace error_code;
    for (const Case& c : {Case{EACCES, permission_denied}, Case{EPERM, permission_denied},
                          Case{EAGAIN, permission_denied}, Case{EIO, path_file_access}, Case{EISDIR, path_file_access},
                          Case{EBADF, path_file_access}, Case{EINVAL, path_file_access}}) {
        EXPECT_EQ(read_failure_error(c.errno_value), c.error) << "errno " << c.errno_value;
    }
}

}  // namespace
