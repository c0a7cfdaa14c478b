// Lists that give no card, named at the "File" prompt: a 12-objective list and a missing file
// (its error dialog answered Yes from the keyboard) end at the prompts with a clear message.

#include <gtest/gtest.h>

#include "bingo_play.h"
#include "dealt_card.h"
#include "screen_reader.h"

namespace {

// Where the loader's failure message stands: below the prompts.
constexpr int message_row = 19;
constexpr int message_column = 24;
const std::string error_dialog = "^Unhandled Error #53$";

bool shows_message(const Image& screen, const std::string& message)
{
    return image_read_text(screen, message_row, message_column, static_cast<int>(message.size())) == message;
}

// After a failure the prompts are asked again; a good list then gives the
// card it gives on a first try, so nothing of the failed load is left over.
void expect_good_list_deals_its_card(const RunningProgram& program, int seed)
{
    const DealtCard card = card_dealt_from(sample_list_path("puzzle.txt"), static_cast<std::int16_t>(seed));
    answer_prompts(program, "lists/puzzle.txt", std::to_string(seed));
    const Image title = wait_for_title_screen(program);
    const std::string header = title_header(card);
    EXPECT_EQ(image_read_text(title, 1, 1, static_cast<int>(header.size())), header);
    const auto shown = image_read_card(start_play(program));
    const auto expected = card_texts_as_shown(card, 13);
    for (int cell = 1; cell <= 25; ++cell) EXPECT_EQ(shown[cell - 1], expected[cell - 1]) << "cell " << cell;
}

TEST(BingoLoadFailure, ATwelveObjectiveListIsReportedAndThePromptsComeBack)
{
    RunningProgram program = bingo_launch();
    answer_prompts(program, "lists/broken_short.txt", "9");
    const std::string message = "The list holds only 12 objectives; a card needs 25.";
    const auto reported = wait_for_screen(program, [&](const Image& screen) { return shows_message(screen, message); });
    ASSERT_TRUE(reported) << "row " << message_row << " shows \"" << program_read_row(program, message_row) << "\"";
    EXPECT_FALSE(window_exists("^Unhandled Error")) << "a short list needs no error dialog";

    expect_good_list_deals_its_card(program, 9);
    EXPECT_EQ(program_close(program), 0);
}

TEST(BingoLoadFailure, AMissingFileShowsOneErrorDialogThenThePromptsComeBack)
{
    RunningProgram program = bingo_launch();
    answer_prompts(program, "lists/no_such_list.txt", "4");
    const WindowId dialog = window_find_by_name(error_dialog, screen_timeout);
    EXPECT_EQ(window_name(dialog), "Unhandled Error #53");
    press_keys(dialog, {"y"});

    const std::string message = "Cannot open that file.";
    const auto reported = wait_for_screen(program, [&](const Image& screen) { return shows_message(screen, message); });
    ASSERT_TRUE(reported) << "row " << message_row << " shows \"" << program_read_row(program, message_row) << "\"";
    // One dialog: the failure does not come back after Yes.
    EXPECT_FALSE(window_exists("^Unhandled Error")) << "another error dialog after Yes";

    // Xvfb has no window manager to hand the focus back; typing focuses the window.
    expect_good_list_deals_its_card(program, 4);
    EXPECT_EQ(program_close(program), 0);
}

}  // namespace
