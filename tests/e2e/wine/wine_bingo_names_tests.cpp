// bingo.exe under Wine with lists named with letters outside ASCII (é, ë, ñ, ß) in a folder
// named with them too: given on the command line by their full names or from the folder the
// program starts in, typed at the File prompt with Alt codes, and bingo.exe itself unpacked
// into such a folder; a name with a letter code page 437 lacks is refused before the window.
// bingo.exe in a folder deeper than MAX_PATH enters it and opens the lists typed there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <tuple>

#include "bingo_play.h"
#include "dealt_card.h"
#include "screen_reader.h"
#include "tests/support/temp_files.h"
#include "wine_bingo.h"

namespace {

namespace fs = std::filesystem;

const std::string zoe_folder = "Zo\xc3\xab Spiele";  // Zoë Spiele

struct AccentedList {
    const char* test_name;
    const char* sample;  // the list's contents: a sample list's
    std::string file;    // its name in lists/, in UTF-8
    std::string typed;   // the same name in code page 437, as the prompt shows it
};

// é 130, ë 137, ñ 164, ú 163, ß 225.
const AccentedList accented_lists[] = {
    {"EAcute", "puzzle.txt", "caf\xc3\xa9.txt", "caf\x82.txt"},
    {"EDiaeresis", "platformer.txt", "Zo\xc3\xab.txt", "Zo\x89.txt"},
    {"NTilde", "puzzle.txt", "\xc3\xb1" "and\xc3\xba.txt", "\xa4" "and\xa3.txt"},
    {"SharpS", "platformer.txt", "Stra\xc3\x9f" "e.txt", "Stra\xe1" "e.txt"},
};

void PrintTo(const AccentedList& list, std::ostream* out) { *out << list.test_name; }

std::string windows_sample_text(const std::string& name)
{
    std::ifstream in(windows_sample_list(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The folder Wine starts the next programs in, for one test.
class WorkingFolder {
public:
    explicit WorkingFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
    ~WorkingFolder()
    {
        std::error_code ignored;
        fs::current_path(previous_, ignored);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    fs::path previous_;
};

// The Windows program's folder copied whole, as a player unpacks the zip,
// into "Zoë Spiele" in a temporary folder, with a list of its own in lists/.
class ProgramInZoesFolder {
public:
    ProgramInZoesFolder() : root_("bingo-wine-names"), folder_(fs::path(root_.path(zoe_folder)) / "bingo")
    {
        fs::create_directories(folder_.parent_path());
        fs::copy(windows_program_folder(), folder_, fs::copy_options::recursive);
    }

    const fs::path& folder() const { return folder_; }
    fs::path program() const { return folder_ / "bingo.exe"; }
    fs::path add_list(const std::string& file, const std::string& sample) const
    {
        return write_file(folder_ / "lists" / file, windows_sample_text(sample));
    }
    RunningProgram launch(const std::vector<std::string>& arguments) const
    {
        return wine_launch(program().string(), arguments, bingo_caption);
    }

private:
    TempDir root_;
    fs::path folder_;
};

void expect_title_screen_of(const RunningProgram& program, const fs::path& list, std::int16_t seed)
{
    const std::string header = title_header(card_dealt_from(list, seed));
    const Image title = wait_for_title_screen(program);
    EXPECT_EQ(image_read_text(title, 1, 1, static_cast<int>(header.size())), header);
}

// How the player names the list on the command line.
enum class Naming { full_path, from_the_folder_started_in };

class WineBingoAccentedName : public testing::TestWithParam<std::tuple<AccentedList, Naming>> {};

TEST_P(WineBingoAccentedName, OnTheCommandLineOpensTheListAndShowsItsTitleScreen)
{
    const auto& [accented, naming] = GetParam();
    const ProgramInZoesFolder copy;
    const fs::path list = copy.add_list(accented.file, accented.sample);
    const WorkingFolder started_in(copy.folder());
    const std::string argument =
        naming == Naming::full_path ? windows_path(list) : "lists\\" + accented.file;

    RunningProgram program = copy.launch({argument, "7"});
    expect_title_screen_of(program, list, 7);
    EXPECT_EQ(program_close(program, wine_exit_timeout), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, WineBingoAccentedName,
    testing::Combine(testing::ValuesIn(accented_lists),
                     testing::Values(Naming::full_path, Naming::from_the_folder_started_in)),
    [](const testing::TestParamInfo<std::tuple<AccentedList, Naming>>& info) {
        return std::string(std::get<0>(info.param).test_name) +
               (std::get<1>(info.param) == Naming::full_path ? "FullPath" : "FromTheFolderStartedIn");
    });

class WineBingoTypedName : public testing::TestWithParam<AccentedList> {};

// The prompt takes names from the program's folder.
TEST_P(WineBingoTypedName, TypedAtThePromptWithAltCodesOpensTheList)
{
    const AccentedList& accented = GetParam();
    const ProgramInZoesFolder copy;
    const fs::path list = copy.add_list(accented.file, accented.sample);

    RunningProgram program = copy.launch({});
    answer_prompts(program, "lists\\" + accented.typed, "7");
    expect_title_screen_of(program, list, 7);
    EXPECT_EQ(program_close(program, wine_exit_timeout), 0);
}

INSTANTIATE_TEST_SUITE_P(Lists, WineBingoTypedName, testing::ValuesIn(accented_lists),
                         [](const testing::TestParamInfo<AccentedList>& info) { return std::string(info.param.test_name); });

// The zip unpacked into a folder whose name holds "ë", a sample list named
// from there: before names went through the wide calls this ended with
// status 2 and "no list", and no window.
TEST(WineBingoInAccentedFolder, ASampleListNamedFromTheProgramsFolderReachesTheTitleScreen)
{
    const ProgramInZoesFolder copy;
    const WorkingFolder started_in(copy.folder());
    RunningProgram program = copy.launch({"lists\\platformer.txt", "7"});
    expect_title_screen_of(program, windows_sample_list("platformer.txt"), 7);
    EXPECT_EQ(program_close(program, wine_exit_timeout), 0);
}

TEST(WineBingoInAccentedFolder, ASampleListByItsFullPathReachesTheTitleScreen)
{
    const ProgramInZoesFolder copy;
    RunningProgram program = copy.launch({windows_path(copy.folder() / "lists" / "platformer.txt"), "7"});
    expect_title_screen_of(program, windows_sample_list("platformer.txt"), 7);
    EXPECT_EQ(program_close(program, wine_exit_timeout), 0);
}

// ő (U+0151) is Hungarian's, not code page 437's: the prompt could not show
// it, so the program refuses the name before its window opens.
TEST(WineBingoInAccentedFolder, ANameWithALetterThePromptLacksIsRefusedWithStatusTwo)
{
    const ProgramInZoesFolder copy;
    const fs::path list = copy.add_list("Erd\xc5\x91s.txt", "puzzle.txt");
    Process program =
        process_start("wine", {copy.program().string(), windows_path(list), "7"}, wine_environment());
    ASSERT_EQ(process_wait(program, wine_exit_timeout), 2) << process_errors(program);
    const std::string errors = process_errors(program);
    EXPECT_NE(errors.find("'\xc5\x91' (U+0151), a character the prompt (code page 437) cannot show"),
              std::string::npos)
        << errors;
}

// bingo.exe and its lists in a folder deeper than MAX_PATH (260 characters).
// Wine lets a working directory be that deep, as Windows does for a long-path
// aware program where its setting allows long paths: the program enters its
// folder, and a list typed at the prompt opens from there. (Where Windows
// does not allow them the program refuses to start, with a message and
// status 2; os/program_folder_tests.cpp has a folder that cannot be entered
// said so.)
TEST(WineBingoInDeepFolder, AProgramFolderDeeperThanMaxPathIsEnteredAndItsListsOpen)
{
    const TempDir root("bingo-wine-deep");
    fs::path folder = root.path("bingo");
    for (int level = 0; level < 5; ++level) folder /= std::string(50, static_cast<char>('a' + level));
    ASSERT_GT(windows_path(folder).size(), 260U);
    fs::create_directories(folder / "lists");
    fs::copy_file(windows_program_folder() / "bingo.exe", folder / "bingo.exe");
    fs::copy_file(windows_sample_list("platformer.txt"), folder / "lists" / "platformer.txt");

    RunningProgram program = wine_launch((folder / "bingo.exe").string(), {}, bingo_caption);
    answer_prompts(program, "lists/platformer.txt", "321");
    expect_title_screen_of(program, folder / "lists" / "platformer.txt", 321);
    EXPECT_EQ(program_close(program, wine_exit_timeout), 0);
}

}  // namespace
