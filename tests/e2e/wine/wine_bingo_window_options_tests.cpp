// bingo.exe under Wine with the window options on a 2560x1440 screen at the
// plain display scale: --scale 2 and 3 give client areas of 1280x480 and
// 1920x720 in blocks of one colour with the card reading back right; a
// --scale too large for the work area is lowered with one line on standard
// error; --on-top makes a topmost window, which Wine shows the window
// manager as the "above" state; and the refused values end the program
// before its window.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "bingo_play.h"
#include "dealt_card.h"
#include "scaled_page.h"
#include "scaled_window.h"
#include "screen_reader.h"
#include "wine_bingo.h"

namespace {

using namespace std::chrono_literals;

constexpr int centre_cell = 13;

class WineBingoChosenScale : public testing::TestWithParam<int> {};

TEST_P(WineBingoChosenScale, ShowsTheCardInBlocksOfOneColour)
{
    const int k = GetParam();
    const DealtCard card = card_dealt_from(windows_sample_list("puzzle.txt"), 58);
    const auto expected = card_texts_as_shown(card, centre_cell);
    RunningProgram program =
        bingo_exe_launch({"--scale", std::to_string(k), windows_list_argument("puzzle.txt"), "58"});
    const auto title = wait_for_scaled_page(program, k, [](const Image& page) {
        return image_read_text(page, 1, 1, 10) == "Bingo for ";
    });
    if (!title) {
        const Image now = program_screenshot(program);
        FAIL() << "no title screen in a client area of " << scaled_size(k) << ": it is " << size_of(now) << " ("
               << screenshot_save(now, "wine-chosen-scale-title") << ")";
    }
    press_keys(program, {"space"});
    const auto card_page =
        wait_for_scaled_page(program, k, [&](const Image& page) { return image_read_card(page) == expected; });
    const Image shown = program_screenshot(program);
    ASSERT_TRUE(card_page) << "the card does not read back right (" << screenshot_save(shown, "wine-chosen-card")
                           << ")";
    ASSERT_EQ(size_of(shown), scaled_size(k));
    // The cursor's rows change every frame, and under Wine a screenshot now
    // and then catches a frame half shown (the application thread draws it
    // while Wine copies the window to the X server): a screenshot whose
    // every block is one colour must come, not every one.
    const auto in_blocks = wait_for_screen(program, [&](const Image& screen) {
        return size_of(screen) == scaled_size(k) && !first_mixed_block(screen, 0, 0, k);
    });
    if (!in_blocks) {
        const Image now = program_screenshot(program);
        const auto mixed = first_mixed_block(now, 0, 0, k);
        ADD_FAILURE() << (mixed ? *mixed : "the window is " + size_of(now)) << " ("
                      << screenshot_save(now, "wine-chosen-blocks") << ")";
    }
    EXPECT_EQ(process_errors(program.process).find("does not fit"), std::string::npos);
    EXPECT_EQ(program_close(program, wine_exit_timeout), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, WineBingoChosenScale, testing::Values(2, 3));

// 2560 across holds the page 4 times, but not with the window's frame.
TEST(WineBingoWindowOptions, AScaleTooLargeIsLoweredWithOneLine)
{
    RunningProgram program = bingo_exe_launch({"--scale", "4"});
    Image last;
    wait_for_screen(program, [&](const Image& shot) {
        last = shot;
        return size_of(shot) == scaled_size(3);
    });
    EXPECT_EQ(size_of(last), scaled_size(3));
    const std::string errors = process_errors(program.process);
    EXPECT_EQ(errors.rfind("bingo: --scale 4 does not fit the screen's work area of ", 0), 0u) << errors;
    // Into a file or a pipe the program writes UTF-8 lines as on Linux.
    EXPECT_NE(errors.find(": the window takes --scale 3\n"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("does not fit", errors.find("does not fit") + 1), std::string::npos) << "said once";
    EXPECT_EQ(program_close(program, wine_exit_timeout), 0);
}

TEST(WineBingoWindowOptions, OnTopMakesATopmostWindowOnlyWithTheOption)
{
    {
        RunningProgram program = bingo_exe_launch({"--on-top"});
        EXPECT_TRUE(shown_above(program.window, 5s)) << net_wm_state(program.window);
        EXPECT_EQ(program_close(program, wine_exit_timeout), 0);
    }
    {
        RunningProgram program = bingo_exe_launch();
        ASSERT_TRUE(program_wait_for_text(program, "File?"));
        EXPECT_EQ(net_wm_state(program.window).find("_NET_WM_STATE_ABOVE"), std::string::npos)
            << net_wm_state(program.window);
        EXPECT_EQ(program_close(program, wine_exit_timeout), 0);
    }
}

TEST(WineBingoWindowOptions, RefusedValuesEndTheProgramBeforeItsWindow)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
    };
    const Case cases[] = {
        {{"--scale", "0"}, "bingo: --scale takes a whole number from 1 to 8, not '0'\n"},
        {{"--scale", "x"}, "bingo: --scale takes a whole number from 1 to 8, not 'x'\n"},
        {{"--on-top", "--scale", "2", "--on-top"}, "bingo: --on-top is given more than once\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        std::vector<std::string> arguments{(windows_program_folder() / "bingo.exe").string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        Process process = process_start("wine", arguments, wine_environment());
        const std::optional<int> code = process_wait(process, 30s);
        ASSERT_TRUE(code);
        EXPECT_EQ(*code, 2);
        EXPECT_EQ(process_errors(process), c.said);
    }
}

}  // namespace
