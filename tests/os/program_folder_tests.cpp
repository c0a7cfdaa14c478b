// The program's folder: a program file's name cut at its last separator
// (a drive's colon and a root's separator stay), the folder of this test
// program as the system reports it, and entering it or a folder that cannot
// be entered, which says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "os/program_folder.h"
#include "tests/support/temp_files.h"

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

// The working directory the test started in, put back at the end.
struct WorkingDirectoryAfterwards {
    std::filesystem::path was = std::filesystem::current_path();
    ~WorkingDirectoryAfterwards() { std::filesystem::current_path(was); }
};

TEST(ProgramFolder, EnteringItMakesItTheWorkingDirectory)
{
    const WorkingDirectoryAfterwards restore;
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    EXPECT_EQ(enter_program_folder(program_folder()), std::nullopt);
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), program_folder()))
        << std::filesystem::current_path();
}

// The refusal the program starts with when its folder cannot be entered
// names the folder; a folder the system did not tell is no refusal.
TEST(ProgramFolder, AProgramFolderThatCannotBeEnteredIsRefusedByName)
{
    const WorkingDirectoryAfterwards restore;
    const TempDir dir("bingo-enter");
    const std::string missing = dir.path("gone");
    const std::optional<std::string> refused = enter_program_folder(missing);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->rfind("the program's folder " + missing + " cannot be entered: ", 0), 0U) << *refused;
    EXPECT_GT(refused->size(), ("the program's folder " + missing + " cannot be entered: ").size()) << "no reason";
    EXPECT_EQ(std::filesystem::current_path(), restore.was);
    EXPECT_EQ(enter_program_folder(""), std::nullopt);
    EXPECT_EQ(std::filesystem::current_path(), restore.was);
}

// A folder is entered, or the reason it is not is given and the working
// directory stays: never a silent failure. A folder deeper than MAX_PATH
// (260 characters) is entered where the system allows long paths and
// refused with a reason elsewhere (Windows without the setting). Where the
// working directory is is told by the file a relative name opens there.
TEST(ProgramFolder, AFolderIsEnteredOrTheReasonIsGiven)
{
    namespace fs = std::filesystem;
    const TempDir dir("bingo-enter");
    // Back before the folder goes: Windows removes no working directory.
    const WorkingDirectoryAfterwards restore;
    const fs::path started_in = dir.path("started-in");
    const fs::path folder = dir.path("folder");
    fs::create_directory(started_in);
    fs::create_directory(folder);
    write_file(started_in / "started-in.txt", "");
    write_file(folder / "entered.txt", "");
    const std::string file = dir.write("a-file", "not a folder");
    fs::path deep = folder;
    for (int level = 0; level < 6; ++level) deep /= std::string(50, static_cast<char>('a' + level));
    ASSERT_GT(deep.string().size(), 260U);
    std::error_code not_made;
    fs::create_directories(deep, not_made);
    const bool deep_made = !not_made && fs::exists(write_file(deep / "entered.txt", ""));

    enum class Outcome { entered, refused, either };
#ifdef _WIN32
    constexpr Outcome long_path = Outcome::either;
#else
    constexpr Outcome long_path = Outcome::entered;
#endif
    struct Case {
        const char* name;
        std::string path;
        Outcome outcome;
    };
    const Case cases[] = {
        {"a folder", folder.string(), Outcome::entered},
        {"a folder that is not there", (folder / "missing").string(), Outcome::refused},
        {"a file", file, Outcome::refused},
        {"a folder deeper than MAX_PATH", deep.string(), deep_made ? long_path : Outcome::refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::current_path(started_in);
        const std::optional<std::string> why = enter_folder(c.path);
        if (why) {
            EXPECT_NE(c.outcome, Outcome::entered) << "refused: " << *why;
            EXPECT_FALSE(why->empty()) << "refused without a reason";
            EXPECT_TRUE(fs::exists("started-in.txt")) << "the working directory moved all the same";
        } else {
            EXPECT_NE(c.outcome, Outcome::refused) << "said it entered " << c.path;
            EXPECT_TRUE(fs::exists("entered.txt")) << "said it entered, but relative names open elsewhere";
        }
    }
}

}  // namespace
