// The program's folder: a program file's name cut at its last separator
// (a drive's colon and a root's separator stay), the folder of this test
// program as the system reports it, and entering it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "os/program_folder.h"

namespace {

TEST(ProgramFolder, TheNameIsCutAtItsLastSeparator)
{
    struct Case {
        std::string_view file;
        std::string_view separators;
        std::string_view folder;
    };
    constexpr std::string_view posix = "/";
    constexpr std::string_view windows = "\\/:";
    for (const Case& c : {
             Case{"/usr/lib/games/bingo/bingo", posix, "/usr/lib/games/bingo"},
             Case{"/bingo", posix, "/"},
             Case{"bingo", posix, ""},
             Case{"/odd\\name:here/bingo", posix, "/odd\\name:here"},
             Case{"C:\\Games\\Bingo\\bingo.exe", windows, "C:\\Games\\Bingo"},
             Case{"C:/Games/Bingo/bingo.exe", windows, "C:/Games/Bingo"},
             Case{"C:\\Games/Bingo\\bingo.exe", windows, "C:\\Games/Bingo"},
             Case{"C:\\bingo.exe", windows, "C:\\"},
             Case{"C:bingo.exe", windows, "C:"},
             Case{"\\\\server\\share\\bingo.exe", windows, "\\\\server\\share"},
             Case{"bingo.exe", windows, ""},
         }) {
        EXPECT_EQ(folder_of_program(c.file, c.separators), c.folder) << c.file;
    }
}

TEST(ProgramFolder, TheFolderHoldsThisProgram)
{
    const std::string folder = program_folder();
    ASSERT_FALSE(folder.empty());
    const std::filesystem::path path(folder);
    EXPECT_TRUE(path.is_absolute()) << folder;
    EXPECT_TRUE(std::filesystem::is_regular_file(path / BINGO_TEST_PROGRAM)) << folder;
}

TEST(ProgramFolder, EnteringItMakesItTheWorkingDirectory)
{
    const std::filesystem::path started_in = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    enter_program_folder();
    const std::filesystem::path entered = std::filesystem::current_path();
    std::filesystem::current_path(started_in);
    EXPECT_TRUE(std::filesystem::equivalent(entered, program_folder())) << entered;
}

}  // namespace
