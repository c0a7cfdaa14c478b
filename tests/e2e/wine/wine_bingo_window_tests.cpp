// bingo.exe's window under Wine: Ctrl+Break and the close button end the program with code 0
// (Escape does in the play tests), and Alt+Enter takes the card to full screen and back.

#include <gtest/gtest.h>

#include <ostream>

#include "bingo_play.h"
#include "card_view.h"
#include "screen_reader.h"
#include "wine_bingo.h"

namespace {

using namespace std::chrono_literals;

enum class Screen { title, card };
enum class How { keys, close_button };

// One way to end the program: the screen it must be on first, then how the end is asked for.
// `keys` is read only for How::keys, so the close button's row leaves it empty.
struct Ending {
    const char* name;
    Screen screen;
    How how;
    std::vector<std::string> keys;
};

const Ending endings[] = {
    {"CtrlBreakOnTheCard", Screen::card, How::keys, {"ctrl+Break"}},
    {"CloseButtonOnTheTitleScreen", Screen::title, How::close_button, {}},
};

// GoogleTest finds this overload by its argument's type and prints the row's name in failure
// messages instead of the struct's bytes.
void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class WineBingoEnding : public testing::TestWithParam<Ending> {};

TEST_P(WineBingoEnding, EndsTheProgramWithCodeZero)
{
    const Ending& ending = GetParam();
    RunningProgram program = bingo_exe_launch({windows_list_argument("puzzle.txt"), "12"});
    wait_for_title_screen(program);
    // The title screen has to be up before play can start, so a card row passes through both
    // screens.
    if (ending.screen == Screen::card) start_play(program);
    if (ending.how == How::keys) {
        press_keys(program, ending.keys);
    } else {
        window_request_close(program.window);
    }
    // Only waits: the keys or the close request above must be what ends the program.
    EXPECT_EQ(process_wait(program.process, wine_exit_timeout), 0);
}

// The row's name becomes the test's suffix, as in
// Ways/WineBingoEnding.EndsTheProgramWithCodeZero/CtrlBreakOnTheCard, so names must be unique and
// hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Ways, WineBingoEnding, testing::ValuesIn(endings),
                         [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

// Where the page shows on a full screen of 1024x768: in its middle.
constexpr int page_left = (1024 - 640) / 2;
// The page starts at 192 across and 264 down, so it covers columns 192 to 831 and rows 264 to 503.
constexpr int page_top = (768 - 240) / 2;

TEST(WineBingoFullScreen, AltEnterGoesToFullScreenAndBack)
{
    RunningProgram program = bingo_exe_launch({windows_list_argument("puzzle.txt"), "34"});
    wait_for_title_screen(program);
    const Image windowed = start_play(program);
    // The card as read in the window is what full screen is compared with, so this must come
    // before the first Alt+Enter.
    const auto card = image_read_card(windowed);

    press_keys(program, {"alt+Return"});
    // The size is tested first: the crop reaches column 831 and row 503, which a screenshot still
    // 640x240 does not have.
    const auto full = wait_for_screen(program, [&](const Image& screen) {
        return screen.width == 1024 && screen.height == 768 &&
               image_read_card(image_crop(screen, page_left, page_top, 640, 240)) == card;
    });
    if (!full) {
        const Image now = program_screenshot(program);
        FAIL() << "no full-screen window showing the card in its middle: the window is " << now.width << "x"
               << now.height << " (" << screenshot_save(now, "wine-full-screen") << ")";
    }
    // Both points lie one pixel outside the page, at (191, 364) and (512, 263), so a page drawn
    // too far left or too high shows here.
    EXPECT_EQ(full->at(page_left - 1, page_top + 100), 0u) << "left of the page is black";
    EXPECT_EQ(full->at(page_left + 320, page_top - 1), 0u) << "above the page is black";

    press_keys(program, {"alt+Return"});
    // Coming back needs the window's old size as well as the card matching the screenshot taken
    // before full screen.
    const auto back = wait_for_screen(program, [&](const Image& screen) {
        return screen.width == 640 && screen.height == 240 && !card_still_mismatch(windowed, screen, 13);
    });
    if (!back) {
        const Image now = program_screenshot(program);
        FAIL() << "the window did not come back to the card at 640x240: it is " << now.width << "x" << now.height
               << (now.width == 640 && now.height == 240 ? ", " + *card_still_mismatch(windowed, now, 13) : "")
               << " (" << screenshot_save(now, "wine-windowed-again") << ")";
    }
    EXPECT_EQ(program_close(program, wine_exit_timeout), 0);
}

}  // namespace
