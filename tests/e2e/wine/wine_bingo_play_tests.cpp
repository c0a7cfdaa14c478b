// bingo.exe under Wine played as a user plays it: the intro and the prompts in the program's
// own font, typing at the prompts, the title screen, and Escape ending it with code 0.

#include <gtest/gtest.h>

#include "bingo_play.h"
#include "dealt_card.h"
#include "screen_reader.h"
#include "wine_bingo.h"

namespace {

using namespace std::chrono_literals;

const std::string status_off = "Global keys OFF              Press <SPACE> to start!";

TEST(WineBingoPlay, IntroPromptsAndTitleScreen)
{
    const DealtCard card = card_dealt_from(windows_sample_list("platformer.txt"), 2024);
    RunningProgram program = bingo_exe_launch();

    const auto prompt = wait_for_screen(program, [](const Image& screen) {
        return image_read_text(screen, 16, 24, 5) == "File?";
    });
    ASSERT_TRUE(prompt) << "no \"File\" prompt after the intro";
    EXPECT_EQ(prompt->width, 640);
    EXPECT_EQ(prompt->height, 240);
    EXPECT_EQ(image_read_text(*prompt, 10, 40, 6), "BINGO!");
    EXPECT_EQ(image_read_text(*prompt, 12, 40, 5), " v.13");
    EXPECT_EQ(image_read_text(*prompt, 13, 40, 8), "by Kelvo");

    answer_prompts(program, "lists/platformer.txt", "2024");
    const Image title = wait_for_title_screen(program);
    const std::string header = title_header(card);
    EXPECT_EQ(image_read_text(title, 1, 1, static_cast<int>(header.size())), header);
    EXPECT_EQ(image_read_text(title, 1, 65, 13), "Seed is  2024");
    EXPECT_EQ(trim_right(image_read_row(title, 30)), status_off);
    EXPECT_EQ(window_name(program.window), bingo_caption);

    press_keys(program, {"Escape"});
    EXPECT_EQ(process_wait(program.process, wine_exit_timeout), 0);
}

}  // namespace
