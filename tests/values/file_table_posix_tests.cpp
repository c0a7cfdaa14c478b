// Opening files on a POSIX system: what is not a regular file (a directory,
// a FIFO, a device, an empty name) is refused, and a file the user may not
// read is permission_denied.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "errors/error_state.h"
#include "tests/values/file_table_fixture.h"

namespace {

TEST_F(FileTableTest, WhatIsNotARegularFileIsRefused)
{
    std::filesystem::create_directory(dir.path("folder"));
    ASSERT_EQ(::mkfifo(dir.path("fifo").c_str(), 0600), 0);
    using namespace error_code;
    expect_refused({
        {"a directory opens on Linux but is refused", dir.path("folder"), file_not_found},
        {"a FIFO is refused without waiting for a writer", dir.path("fifo"), file_not_found},
        {"a device without end is refused", "/dev/zero", device_unavailable},
        {"so is any other device", "/dev/null", device_unavailable},
        {"empty name", "", file_not_found},
    });
}

TEST_F(FileTableTest, FileWithoutReadPermissionIsPermissionDenied)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root reads files whatever their permissions";
    const std::string name = dir.write("secret.txt", "a");
    ::chmod(name.c_str(), 0);
    file_open_input(files, name, 1);
    EXPECT_EQ(take_error(), error_code::permission_denied);
    EXPECT_TRUE(files.numbers.empty());
}

}  // namespace
