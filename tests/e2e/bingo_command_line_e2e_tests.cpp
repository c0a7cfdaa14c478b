// The program started with a list and a seed on its command line, as a script or a desktop
// shortcut starts a race, and the command lines it refuses before any window opens.

#include <gtest/gtest.h>

#include <filesystem>

#include "bingo_play.h"
#include "dealt_card.h"
#include "screen_reader.h"

namespace {

using namespace std::chrono_literals;

// The sample list as a user in the test's own folder names it.
std::string relative_sample(const std::string& name)
{
    return std::filesystem::relative(sample_list_path(name), std::filesystem::current_path()).string();
}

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

// Without a display: these end before SDL starts.
TEST(BingoCommandLine, HelpVersionAndRefusedCommandLinesNeedNoWindow)
{
    struct Case {
        std::vector<std::string> arguments;
        int code;
        std::string output_start;
        std::string error_start;
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: bingo [LIST [SEED]]\n", ""},
        {{"--version"}, 0, "bingo ", ""},
        {{relative_sample("puzzle.txt"), "40000"}, 2, "", "bingo: seed '40000' is not a whole number"},
        {{"no/such/list.txt", "1"}, 2, "", "bingo: no list 'no/such/list.txt'"},
        {{"-f"}, 2, "", "bingo: unknown option '-f'"},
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
    }
}

}  // namespace
