// The system's files as the reader uses them: reads move through the file,
// a read at an offset leaves the file pointer where it was, the size is the
// file's size now, and names with letters outside ASCII open, given in
// UTF-8 or typed at the prompt in code page 437.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "os/system_file.h"
#include "os/typed_name.h"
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

std::filesystem::path utf8_path(const std::string& name)
{
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string utf8_name(const std::filesystem::path& path)
{
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

// The file's first bytes, to tell which file an open reached.
std::string opened_text(const SystemFileOpened& opened)
{
    EXPECT_EQ(opened.error, 0u);
    if (opened.error != 0) return {};
    const std::string text = read_text(opened.file, 16);
    system_file_close(opened.file);
    return text;
}

TEST(SystemFile, NamesWithLettersOutsideAsciiOpenByTheirCharacters)
{
    const TempDir dir("bingo-os");
    const std::filesystem::path root = utf8_path(dir.path(""));
    // The temporary folder's own name is plain: typed as it is.
    const std::string typed_root = name_at_prompt(utf8_name(root)).bytes;
    ASSERT_EQ(typed_root, utf8_name(root));
    struct Case {
        std::string name;   // UTF-8
        std::string typed;  // code page 437, as the prompt keeps it
    };
    const Case cases[] = {
        {"caf\xC3\xA9.txt", "caf\x82.txt"},
        {"Zo\xC3\xAB Spiele/\xC3\xB1" "and\xC3\xBA.txt", "Zo\x89 Spiele/\xA4" "and\xA3.txt"},
        {"Stra\xC3\x9F" "e/Stra\xC3\x9F" "e.txt", "Stra\xE1" "e/Stra\xE1" "e.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = root / utf8_path(c.name);
        std::filesystem::create_directories(file.parent_path());
        write_file(file, c.name);
        EXPECT_EQ(opened_text(system_file_open(utf8_name(file))), c.name.substr(0, 16));
        EXPECT_EQ(opened_text(system_file_open_typed(typed_root + c.typed)), c.name.substr(0, 16));
    }
}

}  // namespace
