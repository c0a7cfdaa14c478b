// Opening, closing and numbering files: the errors of each failure
// (bad_file_name_or_number, file_not_found, bad_file_mode, file_already_open,
// path_not_found, path_file_access), the pending-error rule, names, record
// reuse, and the end test against the file's current size. What only one
// system does is in file_table_posix_tests.cpp and file_table_win32_tests.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "errors/error_state.h"
#include "os/system_file.h"
#include "tests/values/directory_handle.h"
#include "tests/values/file_table_fixture.h"
#include "values/file_reader.h"
#include "values/open_file.h"

namespace {

using namespace std::string_literals;

TEST_F(FileTableTest, OpenFailuresByReason)
{
    const std::string file = dir.write("plain.txt", "a");
    using namespace error_code;
    // All three opens use number 1, and the free list must hold one record after each, so a
    // refused open has to hand back the record it took.
    expect_refused({
        {"missing file", dir.path("missing.txt"), file_not_found},
        {"missing directory", dir.path("nowhere/file.txt"), path_not_found},
        {"a file used as a directory", file + "/inside.txt", path_not_found},
    });
    // The refused number is free for the next open.
    file_open_input(files, file, 1);
    EXPECT_EQ(take_error(), 0u);
    EXPECT_EQ(read(1), "a");
}

TEST_F(FileTableTest, BackslashesWorkAsSeparatorsAndANulEndsTheName)
{
    std::filesystem::create_directory(dir.path("sub"));
    dir.write("sub/list.txt", "inside");
    file_open_input(files, dir.path("sub") + "\\list.txt", 1);
    EXPECT_EQ(take_error(), 0u);
    EXPECT_EQ(read(1), "inside");
    // The s suffix keeps the NUL and what follows it in the name; as a plain literal, the added
    // part would be empty and the test would prove nothing.
    file_open_input(files, dir.path("sub/list.txt") + "\0ignored"s, 2);
    EXPECT_EQ(take_error(), 0u);
    EXPECT_EQ(read(2), "inside");
}

TEST_F(FileTableTest, NumbersBelowOneAreBadFileNumbers)
{
    const std::string name = dir.write("a.txt", "a");
    // The error is taken after each call, because one left pending would stop the next read or
    // hide its error. On a bad number the read leaves the variable alone and the end test gives 0,
    // not -1, while close raises nothing.
    for (std::int32_t number : {0, -1, INT32_MIN}) {
        file_open_input(files, name, number);
        EXPECT_EQ(take_error(), error_code::bad_file_name_or_number) << number;
        EXPECT_EQ(read(number), "unchanged");
        EXPECT_EQ(take_error(), error_code::bad_file_name_or_number) << number;
        EXPECT_EQ(file_at_end(files, number), 0);
        EXPECT_EQ(take_error(), error_code::bad_file_name_or_number) << number;
        file_close(files, number);
        EXPECT_EQ(take_error(), 0u) << number;
    }
    EXPECT_TRUE(files.numbers.empty());
}

TEST_F(FileTableTest, LargeNumbersCostOneEntry)
{
    // The largest number possible: storage that grew with the number instead of with the count of
    // open files would show here.
    file_open_input(files, dir.write("a.txt", "a"), INT32_MAX);
    EXPECT_EQ(take_error(), 0u);
    EXPECT_EQ(files.numbers.size(), 1u);
    EXPECT_EQ(read(INT32_MAX), "a");
}

TEST_F(FileTableTest, OpeningAnOpenNumberLeavesThatFileUnchanged)
{
    file_open_input(files, dir.write("first.txt", "one,two"), 1);
    EXPECT_EQ(read(1), "one");
    file_open_input(files, dir.write("second.txt", "other"), 1);
    EXPECT_EQ(take_error(), error_code::file_already_open);
    // Getting "two" and not "one" or "other" shows that the refused open neither replaced the
    // first file nor moved its position.
    EXPECT_EQ(read(1), "two");
    EXPECT_EQ(take_error(), 0u);
}

TEST_F(FileTableTest, ReadingAfterCloseIsABadFileNumber)
{
    file_open_input(files, dir.write("a.txt", "a,b"), 1);
    EXPECT_EQ(read(1), "a");
    file_close(files, 1);
    // "unchanged" is what the fixture's read puts in the variable beforehand, so seeing it again
    // means that the read did not assign to it.
    EXPECT_EQ(read(1), "unchanged");
    EXPECT_EQ(take_error(), error_code::bad_file_name_or_number);
    EXPECT_EQ(file_at_end(files, 1), 0);
    EXPECT_EQ(take_error(), error_code::bad_file_name_or_number);
}

TEST_F(FileTableTest, ClosingANumberThatIsNotOpenDoesNothing)
{
    file_open_input(files, dir.write("a.txt", "a"), 1);
    file_close(files, 2);
    file_close(files, 1);
    file_close(files, 1);
    EXPECT_EQ(take_error(), 0u);
    EXPECT_TRUE(files.numbers.empty());
}

TEST_F(FileTableTest, ReopeningReadsFromTheStartAndReusesTheRecord)
{
    const std::string name = dir.write("a.txt", "first,second");
    file_open_input(files, name, 1);
    EXPECT_EQ(read(1), "first");
    // The pointer outlives the close because the record moves to the free list instead of being
    // destroyed. The next open must take that record back, and the reads below show that no old
    // position or block is left in it.
    const OpenFileRecord* record = files.numbers.at(1).get();
    file_close(files, 1);
    ASSERT_EQ(files.free_records.size(), 1u);
    file_open_input(files, name, 1);
    EXPECT_EQ(files.numbers.at(1).get(), record);
    EXPECT_TRUE(files.free_records.empty());
    EXPECT_EQ(read(1), "first");
    EXPECT_EQ(read(1), "second");
    EXPECT_EQ(take_error(), 0u);
}

TEST_F(FileTableTest, CloseAllClosesEveryNumber)
{
    const std::string name = dir.write("a.txt", "a");
    for (std::int32_t number : {3, 1, 2}) file_open_input(files, name, number);
    file_close_all(files);
    EXPECT_TRUE(files.numbers.empty());
    // The three files were open at once, so each needed its own record and all three come back.
    EXPECT_EQ(files.free_records.size(), 3u);
    EXPECT_EQ(take_error(), 0u);
}

TEST_F(FileTableTest, PendingErrorStopsOpenReadAndCloseButNotCloseAll)
{
    const std::string name = dir.write("a.txt", "a,b");
    file_open_input(files, name, 1);
    // From here the error stays pending, so open, read and close must each return without acting:
    // number 2 is not taken, the variable keeps its value and number 1 stays open.
    raise_error(errors, error_code::illegal_function_call);
    file_open_input(files, name, 2);
    EXPECT_FALSE(files.numbers.contains(2));
    EXPECT_EQ(read(1), "unchanged");
    file_close(files, 1);
    EXPECT_TRUE(files.numbers.contains(1));
    EXPECT_EQ(errors.error_number.load(), error_code::illegal_function_call);
    // The shutdown closes everything even when the application ended on an error.
    file_close_all(files);
    EXPECT_TRUE(files.numbers.empty());
    // Closing everything must not clear or replace the error that was pending before it.
    EXPECT_EQ(take_error(), error_code::illegal_function_call);
}

TEST_F(FileTableTest, EndTestWorksWhileAnErrorIsPending)
{
    file_open_input(files, dir.write("empty.txt", ""), 1);
    raise_error(errors, error_code::input_past_end);
    EXPECT_EQ(file_at_end(files, 1), -1);
    EXPECT_EQ(file_at_end(files, 9), 0);  // would be error 52; the first error stays
    EXPECT_EQ(take_error(), error_code::input_past_end);
}

TEST_F(FileTableTest, EndTestAsksForTheCurrentSize)
{
    const std::string name = dir.write("growing.txt", "a,");
    file_open_input(files, name, 1);
    EXPECT_EQ(read(1), "a");
    // Reading "a" also consumed the comma, so the position is 2 in a file of 2 bytes.
    EXPECT_EQ(file_at_end(files, 1), -1);
    {
        // The inner scope closes the stream, which writes the byte out before the end test asks
        // for the size. The size is then 3 against position 2, so the file is no longer at end.
        std::ofstream other(name, std::ios::binary | std::ios::app);
        ASSERT_TRUE(other.write("b", 1));
    }
    EXPECT_EQ(file_at_end(files, 1), 0);
    EXPECT_EQ(read(1), "b");
    EXPECT_EQ(file_at_end(files, 1), -1);
    EXPECT_EQ(take_error(), 0u);
}

TEST_F(FileTableTest, EndTestSeesAFileCutShort)
{
    const std::string name = dir.write("shrinking.txt", "a,b,c");
    file_open_input(files, name, 1);
    EXPECT_EQ(read(1), "a");
    EXPECT_EQ(file_at_end(files, 1), 0);
    // The position is 2 after "a" and its comma, past the new size of 1. The end test must say so
    // even if "b,c" was already read ahead.
    std::filesystem::resize_file(name, 1);
    EXPECT_EQ(file_at_end(files, 1), -1);
}

// Read failures cannot be provoked through a regular file, so these put a
// directory's handle under an open record: reading it fails on every system.
class ReadFailureTest : public FileTableTest {
protected:
    void SetUp() override
    {
        // Opens a normal file as number 1 first, because the tests need a working record whose
        // handle they can exchange.
        file_open_input(files, dir.write("a.txt", "a,b"), 1);
        directory = open_directory_handle(dir.path(""));
        ASSERT_NE(directory, no_system_file);
    }
    // The fixture owns the directory handle and closes it here, so a test that swapped it in must
    // put the record's own handle back first. Otherwise the record would be left with a closed
    // handle and nothing would hold the file's own.
    void TearDown() override { system_file_close(directory); }

    // Swaps the directory in; returns the file's own handle for restoring.
    SystemFile swap_in_directory(OpenFileRecord& file)
    {
        const SystemFile own = file.handle;
        file.handle = directory;
        return own;
    }

    SystemFile directory = no_system_file;
};

TEST_F(ReadFailureTest, ReadFailureIsAccessErrorAndKeepsTheVariable)
{
    OpenFileRecord& file = *files.numbers.at(1);
    file.block_length = 0;  // nothing read ahead: the next byte needs a read
    const SystemFile own = swap_in_directory(file);
    EXPECT_EQ(read(1), "unchanged");
    EXPECT_EQ(take_error(), error_code::path_file_access);
    file.handle = own;
}

TEST_F(ReadFailureTest, FailureOfTheFirstByteReadAtOpen)
{
    OpenFileRecord record;
    // Uses a record outside the table, so the first-byte read can be called by itself with a
    // handle that fails.
    open_file_reset(record, directory, 1, 16);
    EXPECT_FALSE(open_file_peek_first(&errors, record));
    EXPECT_EQ(take_error(), error_code::path_file_access);
    // A failed read must not pass for an empty file: the end flag stays off and the position stays
    // at 0, from where a later read can start.
    EXPECT_FALSE(record.at_end);
    EXPECT_EQ(record.position, 0);
}

TEST_F(ReadFailureTest, FailureDuringALineEndLookAheadKeepsTheVariable)
{
    // The block size counts from the next open, so the file that SetUp opened with the default
    // size is closed and number 1 is opened again.
    files.block_size = 2;
    file_close(files, 1);
    file_open_input(files, dir.write("b.txt", "a\r\nb"), 1);
    OpenFileRecord& file = *files.numbers.at(1);
    ASSERT_EQ(file.block_length, 2u);  // "a\r": the look-ahead needs the next block
    const SystemFile own = swap_in_directory(file);
    // The field "a" is already complete when the look-ahead past the CR fails. The variable still
    // keeps its value, so the reader may assign only after the line end has been dealt with.
    EXPECT_EQ(read(1), "unchanged");
    EXPECT_EQ(take_error(), error_code::path_file_access);
    file.handle = own;
}

TEST_F(FileTableTest, ModeAndPermissionChecksOfTheRecord)
{
    file_open_input(files, dir.write("a.txt", "a"), 1);
    OpenFileRecord& file = *files.numbers.at(1);
    EXPECT_TRUE(file.read_allowed);
    EXPECT_FALSE(file.write_allowed);
    file.read_allowed = false;
    EXPECT_EQ(read(1), "unchanged");
    EXPECT_EQ(take_error(), error_code::path_file_access);
    // read_allowed is still false at this point, yet the error changes from path_file_access to
    // bad_file_mode, so the mode has to be checked before the permission.
    file.mode = static_cast<FileMode>(7);
    EXPECT_EQ(read(1), "unchanged");
    EXPECT_EQ(take_error(), error_code::bad_file_mode);
}

}  // namespace
