// bingo.exe under Wine sent what only a real PC sends: a move to a monitor of
// another scale (WM_GETDPISCALEDSIZE, WM_DPICHANGED, in a drag and out of
// one) and a change of the display while the card is minimised, covered by
// another program or in full screen. The card is sized at whole factors,
// kept in the work area only once no drag is under way, and never restored
// or activated by a change it did not ask for. (Wine has one monitor at one
// scale: the messages come from poke.exe, and what Windows itself would do
// around them is the documentation's.)

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "bingo_play.h"
#include "wine_bingo.h"
#include "wine_poke.h"
#include "x_display.h"

namespace {

using namespace std::chrono_literals;

constexpr unsigned wm_displaychange = 0x007E;
constexpr unsigned wm_syscommand = 0x0112;
constexpr unsigned sc_minimize = 0xF020;
constexpr unsigned wm_entersizemove = 0x0231;
constexpr unsigned wm_exitsizemove = 0x0232;
// The screen of the tests' X server (with_xvfb.sh).
constexpr int screen_width = 1024;

struct WindowState {
    bool iconic = false;
    bool foreground = false;
    long left = 0, top = 0, right = 0, bottom = 0;
    long width() const { return right - left; }
    long height() const { return bottom - top; }
};

WindowState window_state()
{
    const std::string line = wine_poke({"window"});
    WindowState state;
    int iconic = 0;
    int foreground = 0;
    if (std::sscanf(line.c_str(), "iconic %d foreground %d rect %ld %ld %ld %ld", &iconic, &foreground, &state.left,
                    &state.top, &state.right, &state.bottom) != 6) {
        ADD_FAILURE() << "poke.exe window: " << line;
    }
    state.iconic = iconic != 0;
    state.foreground = foreground != 0;
    return state;
}

struct ScaledSize {
    long result = 0, width = 0, height = 0;
};

ScaledSize size_asked_at(int dpi)
{
    const std::string line = wine_poke({"dpi-scaled-size", std::to_string(dpi)});
    ScaledSize size;
    if (std::sscanf(line.c_str(), "result %ld size %ld %ld", &size.result, &size.width, &size.height) != 3) {
        ADD_FAILURE() << "poke.exe dpi-scaled-size: " << line;
    }
    return size;
}

void send(unsigned message, unsigned wparam = 0)
{
    wine_poke({"send", std::to_string(message), std::to_string(wparam), "0"});
}

// Polls the window until `holds`; the last state seen either way.
WindowState wait_for_window(const std::function<bool(const WindowState&)>& holds)
{
    WindowState state = window_state();
    for (int tries = 0; tries < 50 && !holds(state); ++tries) {
        std::this_thread::sleep_for(100ms);
        state = window_state();
    }
    return state;
}

RunningProgram card_on_screen()
{
    RunningProgram program = bingo_exe_launch({windows_list_argument("puzzle.txt"), "34"});
    wait_for_title_screen(program);
    start_play(program);
    return program;
}

TEST(WineBingoDisplay, AMoveToAnotherScaleAsksForTheWholeFactorsSize)
{
    RunningProgram program = card_on_screen();
    // What the frame adds stays well under these at every scale.
    struct Case {
        int dpi;
        long least_width, least_height;
    };
    const Case cases[] = {{96, 640, 240}, {120, 640, 240}, {144, 1280, 480}, {192, 1280, 480}, {288, 1920, 720}};
    for (const Case& c : cases) {
        const ScaledSize size = size_asked_at(c.dpi);
        EXPECT_EQ(size.result, 1) << c.dpi << " dpi";
        EXPECT_GE(size.width, c.least_width) << c.dpi << " dpi";
        EXPECT_LT(size.width, c.least_width + 120) << c.dpi << " dpi: not the whole factor's width";
        EXPECT_GE(size.height, c.least_height) << c.dpi << " dpi";
        EXPECT_LT(size.height, c.least_height + 160) << c.dpi << " dpi: not the whole factor's height";
    }
    press_keys(program, {"Escape"});
    EXPECT_EQ(process_wait(program.process, wine_exit_timeout), 0);
}

TEST(WineBingoDisplay, InADragTheWindowTakesWindowsRectangleAndIsKeptInTheWorkAreaOnceItEnds)
{
    RunningProgram program = card_on_screen();
    // Windows' rectangle on a monitor to the right of this one, of the same
    // scale: the X server keeps a window from growing past the screen, so
    // the size at another scale is the test above's.
    const ScaledSize size = size_asked_at(96);
    const long left = screen_width - 100;
    const long top = 50;
    send(wm_entersizemove);
    wine_poke({"dpi-changed", "96", std::to_string(left), std::to_string(top), std::to_string(left + size.width),
               std::to_string(top + size.height)});
    const WindowState dragged = window_state();
    EXPECT_EQ(dragged.left, left) << "moved away from the pointer in the drag";
    EXPECT_EQ(dragged.top, top);
    EXPECT_EQ(dragged.width(), size.width);
    EXPECT_EQ(dragged.height(), size.height);

    send(wm_exitsizemove);
    // This monitor's scale again (Wine's one), inside its work area.
    const WindowState after = wait_for_window([](const WindowState& s) { return s.right <= screen_width; });
    EXPECT_LE(after.right, screen_width) << "left outside the work area after the drag";
    EXPECT_GE(after.left, 0);
    EXPECT_LT(after.width(), 640 + 120) << "not back at this monitor's factor";
    press_keys(program, {"Escape"});
    EXPECT_EQ(process_wait(program.process, wine_exit_timeout), 0);
}

TEST(WineBingoDisplay, OutOfADragANewScaleIsKeptInTheWorkAreaAtOnce)
{
    RunningProgram program = card_on_screen();
    const ScaledSize size = size_asked_at(144);
    const long left = screen_width + 100;
    wine_poke({"dpi-changed", "144", std::to_string(left), "50", std::to_string(left + size.width),
               std::to_string(50 + size.height)});
    const WindowState after = window_state();
    EXPECT_LE(after.right, screen_width);
    EXPECT_GE(after.left, 0);
    press_keys(program, {"Escape"});
    EXPECT_EQ(process_wait(program.process, wine_exit_timeout), 0);
}

TEST(WineBingoDisplay, ADisplayChangeNeitherRestoresNorActivatesTheCard)
{
    RunningProgram program = card_on_screen();

    // Minimised: it stays so, and the foreground stays where it was.
    send(wm_syscommand, sc_minimize);
    const WindowState minimised = wait_for_window([](const WindowState& s) { return s.iconic; });
    ASSERT_TRUE(minimised.iconic);
    send(wm_displaychange);
    // The refit comes later, from the window's own message loop, and leaves
    // no sign to wait for when it does nothing: a fixed wait.
    std::this_thread::sleep_for(500ms);
    const WindowState after_minimised = window_state();
    EXPECT_TRUE(after_minimised.iconic) << "restored by a display change";
    EXPECT_EQ(after_minimised.foreground, minimised.foreground);

    // Windowed behind Notepad, then in full screen behind it.
    send(wm_syscommand, 0xF120);  // SC_RESTORE
    ASSERT_FALSE(wait_for_window([](const WindowState& s) { return !s.iconic; }).iconic);
    const RunningProgram& notepad = parked_notepad();
    for (const bool full_screen : {false, true}) {
        if (full_screen) {
            press_keys(program, {"alt+Return"});
            wait_for_window([](const WindowState& s) { return s.width() == screen_width; });
        }
        window_focus(notepad.window);
        ASSERT_FALSE(wait_for_window([](const WindowState& s) { return !s.foreground; }).foreground);
        send(wm_displaychange);
        std::this_thread::sleep_for(500ms);  // no sign to wait for, as above
        const WindowState after = window_state();
        EXPECT_FALSE(after.foreground) << (full_screen ? "full screen" : "windowed") << ": activated over Notepad";
        EXPECT_FALSE(after.iconic);
    }
    EXPECT_EQ(program_close(program, wine_exit_timeout), 0);
}

}  // namespace
