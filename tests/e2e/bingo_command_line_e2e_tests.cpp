// The program started with a list and a seed on its command line, as a script or a desktop
// shortcut starts a race, and the command lines it refuses before any window opens.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bingo_play.h"
#include "dealt_card.h"
#include "screen_reader.h"
#include "tests/support/temp_files.h"

namespace {

using namespace std::chrono_literals;

// The sample list as a user in the test's own folder names it.
std::string relative_sample(const std::string& name)
{
    return std::filesystem::relative(sample_list_path(name), std::filesystem::current_path()).string();
}

std::string sample_text(const std::string& name)
{
    std::ifstream in(sample_list_path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Started with the list and a seed, the program shows the title screen of
// the card the list deals, not an error dialog.
void expect_title_screen_for(const std::string& list, std::int16_t seed)
{
    SCOPED_TRACE(list);
    const std::string header = title_header(card_dealt_from(list, seed));
    RunningProgram program = program_launch(bingo_program, {list, std::to_string(seed)}, bingo_caption);
    const Image title = wait_for_title_screen(program);
    EXPECT_EQ(image_read_text(title, 1, 1, static_cast<int>(header.size())), header);
    EXPECT_EQ(program_close(program), 0);
}

// A folder of the test's own beside the program, removed at the end: a path
// below it is short from the program's folder however long it is in full.
class FolderBesideProgram {
public:
    FolderBesideProgram()
        : path_(std::filesystem::path(bingo_program).parent_path() / ("cmdline-e2e-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(path_);
    }
    ~FolderBesideProgram()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FolderBesideProgram(const FolderBesideProgram&) = delete;
    FolderBesideProgram& operator=(const FolderBesideProgram&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

TEST(BingoCommandLine, AListAndASeedGoStraightOnToTheTitleScreen)
{
    const DealtCard card = card_dealt_from(sample_list_path("puzzle.txt"), 321);
    RunningProgram program = program_launch(bingo_program, {relative_sample("puzzle.txt"), "321"}, bingo_caption);
    const Image title = wait_for_title_screen(program);  // no key pressed
    const std::string header = title_header(card);
    EXPECT_EQ(image_read_text(title, 1, 1, static_cast<int>(header.size())), header);
    const auto shown = image_read_card(start_play(program));
    const auto expected = card_texts_as_shown(card, 13);
    for (int cell = 1; cell <= 25; ++cell) EXPECT_EQ(shown[cell - 1], expected[cell - 1]) << "cell " << cell;
    EXPECT_EQ(program_close(program), 0);
}

TEST(BingoCommandLine, AListAloneFillsTheFilePromptAndWaitsForTheSeed)
{
    RunningProgram program = program_launch(bingo_program, {relative_sample("platformer.txt")}, bingo_caption);
    ASSERT_TRUE(program_wait_for_text(program, "Seed?", screen_timeout).has_value());
    const std::string file_row = program_read_row(program, 16);
    const std::filesystem::path typed =
        (std::filesystem::current_path() / relative_sample("platformer.txt")).lexically_normal();
    EXPECT_NE(file_row.find("File? " + typed.string()), std::string::npos) << file_row;
    answer_prompt(program, 17, "Seed", "5");
    wait_for_title_screen(program);
    EXPECT_EQ(program_close(program), 0);
}

// The characters the File prompt treats on its own, in the names of real
// lists: commas (typed in quotes), quotes (ordinary after the start, and
// the full path never starts with one), blanks, a control character and
// bytes above 127 that it keeps.
TEST(BingoCommandLine, ListsNamedWithThePromptsSpecialCharactersReachTheTitleScreen)
{
    const TempDir folder("bingo-cmdline");
    const std::string list = sample_text("puzzle.txt");
    for (const std::string name : {"say \"hi\".txt", "\"quoted\".txt", " blanks, commas  .txt ",
                                   "Pok\xc3\xa9mon\x1b.txt"}) {
        expect_title_screen_for(folder.write(name, list), 77);
    }
}

TEST(BingoCommandLine, AListWithACommaIsTypedInQuotesAtTheFilePrompt)
{
    const TempDir folder("bingo-cmdline");
    const std::string list = folder.write("Mario, Luigi.txt", sample_text("platformer.txt"));
    RunningProgram program = program_launch(bingo_program, {list}, bingo_caption);
    ASSERT_TRUE(program_wait_for_text(program, "Seed?", screen_timeout).has_value());
    const std::string file_row = program_read_row(program, 16);
    EXPECT_NE(file_row.find("File? \"" + list + "\""), std::string::npos) << file_row;
    answer_prompt(program, 17, "Seed", "5");
    wait_for_title_screen(program);
    EXPECT_EQ(program_close(program), 0);
}

TEST(BingoCommandLine, APathTooLongForThePromptIsTypedFromTheProgramsFolder)
{
    const FolderBesideProgram beside;
    const std::filesystem::path deep = beside.path() / std::string(110, 'a') / std::string(110, 'b');
    std::filesystem::create_directories(deep);
    const std::string list = write_file(deep / "long, way.txt", sample_text("puzzle.txt")).string();
    ASSERT_GT(list.size(), 255u);
    expect_title_screen_for(list, -3);
}

// Without a display: these end before SDL starts.
TEST(BingoCommandLine, HelpVersionAndRefusedCommandLinesNeedNoWindow)
{
    struct Case {
        std::vector<std::string> arguments;
        int code;
        std::string output_start;
        std::string error_start;
    };
    const TempDir folder("bingo-cmdline");
    const std::string list = sample_text("puzzle.txt");
    const std::string tab = folder.write("a\tb.txt", list);
    const std::string carriage_return = folder.write("a\rb.txt", list);
    const std::string comma_and_quote = folder.write("\"a\",b.txt", list);
    const std::string backslash = folder.write("a\\b.txt", list);
    const std::filesystem::path deep = folder.path(std::string(100, 'a')) + "/" + std::string(100, 'b');
    std::filesystem::create_directories(deep);
    const std::string too_long = write_file(deep / (std::string(60, 'c') + ".txt"), list).string();
    const std::string cannot_type = "' cannot be typed at the File prompt: ";
    const std::string cannot = cannot_type + "its name ";
    const Case cases[] = {
        {{"--help"}, 0, "Usage: bingo [LIST [SEED]]\n", ""},
        {{"-h"}, 0, "Usage: bingo [LIST [SEED]]\n", ""},
        {{"--version"}, 0, "bingo ", ""},
        {{relative_sample("puzzle.txt"), "40000"}, 2, "", "bingo: seed '40000' is not a whole number"},
        {{relative_sample("puzzle.txt"), "007"}, 2, "",
         "bingo: seed '007' is not taken: the Seed prompt takes no leading zeros\n"},
        {{"no/such/list.txt", "1"}, 2, "", "bingo: no list 'no/such/list.txt'"},
        {{folder.path(""), "1"}, 2, "", "bingo: list '" + folder.path("") + "' is a folder, not a file"},
        {{"/dev/null", "1"}, 2, "", "bingo: list '/dev/null' is not a regular file"},
        {{tab, "1"}, 2, "", "bingo: list '" + tab + cannot + "holds a tab or a control character"},
        {{carriage_return, "1"}, 2, "", "bingo: list '" + carriage_return + cannot + "holds a tab or a control"},
        {{comma_and_quote, "1"}, 2, "", "bingo: list '" + comma_and_quote + cannot + "holds a comma"},
        {{backslash, "1"}, 2, "",
         "bingo: list '" + backslash + cannot_type + "the program reads a '\\' in a name as '/'"},
        {{too_long, "1"}, 2, "", "bingo: list '" + too_long + cannot + "takes at least"},
        {{"-f"}, 2, "", "bingo: unknown option '-f'\nTry 'bingo --help' for more.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        Environment environment = program_environment();
        environment.erase("DISPLAY");
        Process process = process_start(bingo_program, c.arguments, environment);
        const std::optional<int> code = process_wait(process, 10s);
        ASSERT_TRUE(code);
        EXPECT_EQ(*code, c.code);
        EXPECT_EQ(process_output(process).rfind(c.output_start, 0), 0u) << process_output(process);
        EXPECT_EQ(process_errors(process).rfind(c.error_start, 0), 0u) << process_errors(process);
        if (c.code == 2 && c.error_start.find("Try") == std::string::npos) {
            EXPECT_EQ(std::ranges::count(process_errors(process), '\n'), 1) << "one line says why";
        }
    }
}

}  // namespace
