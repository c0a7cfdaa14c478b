// How operating-system failures become run-time errors: missing directory
// 76, no permission 70, unavailable device 68, everything else 53; read
// failures 70 or 75.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>

#include "values/file_errors.h"

namespace {

TEST(FileErrors, OpenFailureClasses)
{
    struct Case {
        int errno_value;
        bool parent_missing;
        std::uint32_t error;
    };
    // ENOENT stands twice because the number alone does not decide it: 53 when the folder exists,
    // 76 when parent_missing is set. ENOTDIR is 76 even with parent_missing false.
    for (const Case& c : {
             Case{ENOENT, false, 53}, Case{ENOENT, true, 76}, Case{ENOTDIR, false, 76}, Case{EACCES, false, 70},
             Case{EPERM, false, 70}, Case{EROFS, false, 70}, Case{EAGAIN, false, 70}, Case{ENXIO, false, 68},
             Case{ENODEV, false, 68}, Case{ENOMEDIUM, false, 68}, Case{EIO, false, 68}, Case{EMFILE, false, 53},
             Case{ENFILE, false, 53}, Case{ENAMETOOLONG, false, 53}, Case{ELOOP, false, 53}, Case{EINVAL, false, 53},
         }) {
        EXPECT_EQ(open_failure_error(c.errno_value, c.parent_missing), c.error) << "errno " << c.errno_value;
    }
}

TEST(FileErrors, ReadFailureClasses)
{
    struct Case {
        int errno_value;
        std::uint32_t error;
    };
    // The same number can mean something else here than at open: EIO is 68 in the table above but
    // 75 once the file is being read, and EINVAL goes from 53 to 75. EACCES, EPERM and EAGAIN stay
    // 70 in both.
    for (const Case& c : {Case{EACCES, 70}, Case{EPERM, 70}, Case{EAGAIN, 70}, Case{EIO, 75}, Case{EISDIR, 75},
                          Case{EBADF, 75}, Case{EINVAL, 75}}) {
        EXPECT_EQ(read_failure_error(c.errno_value), c.error) << "errno " << c.errno_value;
    }
}

}  // namespace
