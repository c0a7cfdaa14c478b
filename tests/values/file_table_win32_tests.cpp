// Opening and reading files on Windows, where the reason Windows gives for a
// failure decides the error: a folder opened as a file, and a file that
// another opener holds without sharing it or has locked, are
// permission_denied; a file another opener writes while sharing it opens
// and reads. Windows checks sharing and locks between handles, whoever holds
// them, so a handle of the test's own stands for the other program.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "errors/error_state.h"
#include "tests/values/file_table_fixture.h"
#include "tests/values/other_opener.h"
#include "values/open_file.h"

namespace {

TEST_F(FileTableTest, WhatWindowsRefuses)
{
    std::filesystem::create_directory(dir.path("folder"));
    using namespace error_code;
    expect_refused({
        {"a folder opened as a file is access denied", dir.path("folder"), permission_denied},
        {"a device is refused, as it may never end", "NUL", device_unavailable},
        {"empty name", "", path_not_found},
    });
}

TEST_F(FileTableTest, AFileAnotherProgramWritesWhileSharingItOpensAndReads)
{
    const std::string name = dir.write("shared.txt", "a,");
    OtherOpener writer(name, OtherAccess::write, OtherSharing::read_and_write);
    ASSERT_TRUE(writer.opened());
    file_open_input(files, name, 1);
    EXPECT_EQ(take_error(), 0u);
    EXPECT_EQ(read(1), "a");
    EXPECT_EQ(file_at_end(files, 1), -1);
    // What the writer adds is read on.
    ASSERT_TRUE(writer.append("b"));
    EXPECT_EQ(file_at_end(files, 1), 0);
    EXPECT_EQ(read(1), "b");
    EXPECT_EQ(take_error(), 0u);
}

TEST_F(FileTableTest, AFileAnotherProgramHoldsWithoutSharingItIsPermissionDenied)
{
    const std::string name = dir.write("held.txt", "a");
    for (const OtherSharing sharing : {OtherSharing::nothing, OtherSharing::write}) {
        const OtherOpener writer(name, OtherAccess::write, sharing);
        ASSERT_TRUE(writer.opened());
        expect_refused({{sharing == OtherSharing::nothing ? "not shared" : "shared for writing only", name,
                         error_code::permission_denied}});
    }
}

TEST_F(FileTableTest, AFileWhoseStartAnotherProgramLockedFailsItsFirstReadAndStaysOpen)
{
    if (running_under_wine()) GTEST_SKIP() << "Wine reads through byte-range locks";
    const std::string name = dir.write("locked.txt", "a,b");
    OtherOpener locker(name, OtherAccess::read_write, OtherSharing::read_and_write);
    ASSERT_TRUE(locker.opened());
    ASSERT_TRUE(locker.lock_first_byte());
    file_open_input(files, name, 1);
    EXPECT_EQ(take_error(), error_code::permission_denied);
    EXPECT_TRUE(files.numbers.contains(1));
    EXPECT_EQ(read(1), "unchanged");
    EXPECT_EQ(take_error(), error_code::permission_denied);
    // Once the lock is gone the same number reads from the start.
    ASSERT_TRUE(locker.unlock_first_byte());
    EXPECT_EQ(read(1), "a");
    EXPECT_EQ(read(1), "b");
    EXPECT_EQ(take_error(), 0u);
}

TEST_F(FileTableTest, AReadWindowsDeniesIsPermissionDenied)
{
    file_open_input(files, dir.write("a.txt", "a"), 1);
    const OtherOpener write_only(dir.write("b.txt", "b"), OtherAccess::write, OtherSharing::read_and_write);
    ASSERT_TRUE(write_only.opened());
    OpenFileRecord& file = *files.numbers.at(1);
    file.block_length = 0;  // nothing read ahead: the next byte needs a read
    const SystemFile own = file.handle;
    file.handle = write_only.handle();
    EXPECT_EQ(read(1), "unchanged");
    EXPECT_EQ(take_error(), error_code::permission_denied);
    file.handle = own;
}

}  // namespace
