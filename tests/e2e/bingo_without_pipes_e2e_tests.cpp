// The program in a process where pipe() fails (a preloaded library refuses it, as a system out of
// file descriptors does): it still plays to its title screen, and closing the window still ends
// an open error dialog, which then has no pipe to be woken through.

#include <gtest/gtest.h>

#include "bingo_play.h"
#include "dealt_card.h"
#include "screen_reader.h"

namespace {

using namespace std::chrono_literals;

const std::string error_dialog = "^Unhandled Error #53$";
const std::string refusal_note = "failing_pipe: pipe() refused";

RunningProgram launch_without_pipes(const std::vector<std::string>& arguments = {})
{
    RunningProgram program = bingo_launch(arguments, {{"LD_PRELOAD", BINGO_FAILING_PIPE}});
    if (!process_maps_file(program.process, "failing_pipe")) {
        throw std::runtime_error("the program runs without the preloaded failing_pipe library");
    }
    return program;
}

TEST(BingoWithoutPipes, PlaysToTheTitleScreen)
{
    const DealtCard card = card_dealt_from(sample_list_path("puzzle.txt"), 77);
    RunningProgram program = launch_without_pipes();
    answer_prompts(program, "lists/puzzle.txt", "77");
    const Image title = wait_for_title_screen(program);
    const std::string header = title_header(card);
    EXPECT_EQ(image_read_text(title, 1, 1, static_cast<int>(header.size())), header);
    EXPECT_EQ(program_close(program), 0);
}

TEST(BingoWithoutPipes, ClosingTheWindowEndsAnOpenErrorDialog)
{
    RunningProgram program = launch_without_pipes();
    answer_prompts(program, "lists/no_such_list.txt", "4");
    window_find_by_name(error_dialog, screen_timeout);
    // A bound that only catches a hang: the dialog ends within a moment.
    EXPECT_EQ(program_close(program, 20s), 0) << "it wrote: " << process_errors(program.process);
    EXPECT_FALSE(window_exists(error_dialog)) << "the dialog outlived the program";
    EXPECT_NE(process_errors(program.process).find(refusal_note), std::string::npos)
        << "no pipe() was refused: the dialog had its pipe after all";
}

}  // namespace
