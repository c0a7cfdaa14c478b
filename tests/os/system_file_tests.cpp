// The system's files as the reader uses them: reads move through the file,
// a read at an offset leaves the file pointer where it was, and the size is
// the file's size now.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>

#include "os/system_file.h"
#include "tests/support/temp_files.h"

namespace {

std::string read_text(SystemFile file, std::size_t size)
{
    std::array<std::uint8_t, 16> buffer{};
    const SystemFileRead read = system_file_read(file, buffer.data(), size);
    EXPECT_EQ(read.error, 0u);
    return std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(read.count));
}

TEST(SystemFile, AReadAtAnOffsetLeavesTheFilePointerWhereItWas)
{
    const TempDir dir("bingo-os");
    const SystemFileOpened opened = system_file_open(dir.write("bytes.txt", "0123456789"));
    ASSERT_EQ(opened.error, 0u);
    EXPECT_EQ(read_text(opened.file, 2), "01");
    std::array<std::uint8_t, 16> buffer{};
    const SystemFileRead at = system_file_read_at(opened.file, 6, buffer.data(), buffer.size());
    EXPECT_EQ(at.error, 0u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(at.count)), "6789");
    EXPECT_EQ(read_text(opened.file, 3), "234");
    EXPECT_EQ(system_file_read_at(opened.file, 10, buffer.data(), buffer.size()).count, 0u) << "at the end";
    EXPECT_EQ(read_text(opened.file, 16), "56789");
    EXPECT_EQ(read_text(opened.file, 16), "") << "at the end";
    system_file_close(opened.file);
}

TEST(SystemFile, TheSizeIsTheSizeNow)
{
    const TempDir dir("bingo-os");
    const std::string name = dir.write("growing.txt", "abc");
    const SystemFileOpened opened = system_file_open(name);
    ASSERT_EQ(opened.error, 0u);
    EXPECT_EQ(system_file_size(opened.file), 3);
    std::ofstream(name, std::ios::binary | std::ios::app) << "de";
    EXPECT_EQ(system_file_size(opened.file), 5);
    system_file_close(opened.file);
}

}  // namespace
