// The window at the player's scale on a 1920x1080 screen: --scale 2 and 3
// give client areas of 1280x480 and 1920x720 in blocks of one colour with
// the card reading back right; a --scale that does not fit the work area is
// lowered with one line on standard error; the desktop's Xft.dpi sets the
// scale without the option; --on-top asks the window manager to keep the
// window above; and the values the option refuses end the program before
// its window.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "bingo_play.h"
#include "dealt_card.h"
#include "scaled_page.h"
#include "scaled_window.h"
#include "screen_reader.h"

namespace {

using namespace std::chrono_literals;

constexpr int centre_cell = 13;

// How many times standard error says the window was made smaller.
long lowered_lines(const RunningProgram& program)
{
    const std::string errors = process_errors(program.process);
    long count = 0;
    for (std::size_t at = errors.find("does not fit"); at != std::string::npos;
         at = errors.find("does not fit", at + 1)) {
        ++count;
    }
    return count;
}

// The window's size once the program's page shows in it (the start-up page
// before it is taller): whatever size it settles at within the timeout.
std::string settled_size(const RunningProgram& program, const std::string& expected)
{
    Image last;
    wait_for_screen(program, [&](const Image& shot) {
        last = shot;
        return size_of(shot) == expected;
    });
    return size_of(last);
}

class ScaledWindow : public testing::TestWithParam<int> {};

TEST_P(ScaledWindow, ShowsTheCardInBlocksOfOneColour)
{
    const int k = GetParam();
    const DealtCard card = card_dealt_from(sample_list_path("puzzle.txt"), 58);
    const auto expected = card_texts_as_shown(card, centre_cell);
    RunningProgram program =
        bingo_launch({"--scale", std::to_string(k), sample_list_path("puzzle.txt").string(), "58"});
    const auto title = wait_for_scaled_page(program, k, [&](const Image& page) {
        return image_read_text(page, 1, 1, 10) == "Bingo for ";
    });
    if (!title) {
        const Image now = program_screenshot(program);
        FAIL() << "no title screen in a client area of " << scaled_size(k) << ": it is " << size_of(now) << " ("
               << screenshot_save(now, "scale-title") << ")";
    }
    press_keys(program, {"space"});
    const auto card_page =
        wait_for_scaled_page(program, k, [&](const Image& page) { return image_read_card(page) == expected; });
    const Image shown = program_screenshot(program);
    ASSERT_TRUE(card_page) << "the card does not read back right (" << screenshot_save(shown, "scale-card") << ")";
    ASSERT_EQ(size_of(shown), scaled_size(k));
    const auto mixed = first_mixed_block(shown, 0, 0, k);
    EXPECT_FALSE(mixed) << *mixed << " (" << screenshot_save(shown, "scale-blocks") << ")";
    EXPECT_EQ(lowered_lines(program), 0) << "nothing to say when the scale fits";
    EXPECT_EQ(program_close(program), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledWindow, testing::Values(2, 3));

// Sets the root window's property as xprop writes it, and takes it away
// again at the end of the scope.
class RootProperty {
public:
    RootProperty(std::string name, const std::string& format, const std::string& value) : name_(std::move(name))
    {
        if (name_.empty()) return;
        command_output("xprop", {"-root", "-f", name_, format, "-set", name_, value});
    }
    ~RootProperty()
    {
        if (!name_.empty()) command_run("xprop", {"-root", "-remove", name_});
    }
    RootProperty(const RootProperty&) = delete;
    RootProperty& operator=(const RootProperty&) = delete;

private:
    std::string name_;
};

TEST(ScaledWindow, TooLargeForTheWorkAreaIsLoweredWithOneLineSayingSo)
{
    struct Case {
        const char* what;
        int asked;
        std::string work_area;  // _NET_WORKAREA as xprop sets it; empty: none, the screen counts
        int fitted;
        std::string said;
    };
    const Case cases[] = {
        {"wider than the screen", 5, "", 3,
         "bingo: --scale 5 does not fit the screen's work area of 1920x1080: the window takes --scale 3\n"},
        {"wider than the work area", 3, "0,0,1600,1000", 2,
         "bingo: --scale 3 does not fit the screen's work area of 1600x1000: the window takes --scale 2\n"},
        {"taller than the work area", 2, "0,40,1920,400", 1,
         "bingo: --scale 2 does not fit the screen's work area of 1920x400: the window takes --scale 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RootProperty work_area(c.work_area.empty() ? "" : "_NET_WORKAREA", "32c", c.work_area);
        RunningProgram program = bingo_launch({"--scale", std::to_string(c.asked)});
        EXPECT_EQ(settled_size(program, scaled_size(c.fitted)), scaled_size(c.fitted));
        const std::string errors = process_errors(program.process);
        EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
        EXPECT_EQ(lowered_lines(program), 1) << "said once: " << errors;
        EXPECT_EQ(program_close(program), 0);
    }
}

// Replaces the X server's resources (the root window's RESOURCE_MANAGER)
// for the scope, as a desktop's settings daemon or the user's xrdb does.
class XResources {
public:
    explicit XResources(const std::string& text)
    {
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("bingo-xresources-" + std::to_string(getpid()));
        std::ofstream(file) << text << "\n";
        const CommandResult result = command_run("xrdb", {"-nocpp", "-merge", file.string()});
        std::filesystem::remove(file);
        if (result.exit_code != 0) throw std::runtime_error("xrdb -merge failed: " + result.errors);
    }
    ~XResources() { command_run("xrdb", {"-remove"}); }
    XResources(const XResources&) = delete;
    XResources& operator=(const XResources&) = delete;
};

TEST(ScaledWindow, FollowsTheDesktopsXftDpiWithoutTheOption)
{
    struct Case {
        const char* resources;
        std::vector<std::string> arguments;
        int scale;
    };
    const Case cases[] = {
        {"Xft.dpi: 192", {}, 2},
        {"Xft.dpi: 144", {}, 2},  // 150% rounds up
        {"Xft.dpi: 120", {}, 1},
        {"Xft.antialias: 1\nXft.dpi: 288", {}, 3},
        {"Xft.dpi: 480", {}, 3},  // 5 does not fit: lowered without a word
        {"Xft.dpi: 192", {"--scale", "1"}, 1},
        {"Xft.dpi: 96", {"--scale", "3"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resources);
        const XResources resources(c.resources);
        RunningProgram program = bingo_launch(c.arguments);
        EXPECT_EQ(settled_size(program, scaled_size(c.scale)), scaled_size(c.scale));
        EXPECT_EQ(lowered_lines(program), 0) << process_errors(program.process);
        EXPECT_EQ(program_close(program), 0);
    }
}

TEST(WindowOptions, RefusedValuesEndTheProgramBeforeItsWindowWithOneLine)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
    };
    const Case cases[] = {
        {{"--scale", "0"}, "bingo: --scale takes a whole number from 1 to 8, not '0'\n"},
        {{"--scale", "9"}, "bingo: --scale takes a whole number from 1 to 8, not '9'\n"},
        {{"--scale", "x"}, "bingo: --scale takes a whole number from 1 to 8, not 'x'\n"},
        {{"--scale"}, "bingo: --scale needs a number from 1 to 8\n"},
        {{"--scale", "2", "--scale", "3"}, "bingo: --scale is given more than once\n"},
        {{"--on-top", "--on-top"}, "bingo: --on-top is given more than once\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        // With the display there: a window, had one opened, would be found.
        Process process = process_start(bingo_program, c.arguments, program_environment());
        const std::optional<int> code = process_wait(process, 10s);
        ASSERT_TRUE(code);
        EXPECT_EQ(*code, 2);
        EXPECT_EQ(process_errors(process), c.said);
        EXPECT_EQ(process_output(process), "");
    }
}

TEST(WindowOptions, HelpSaysHowWithAnExample)
{
    const CommandResult help = command_run(bingo_program, {"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.output.find("--scale N"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("--on-top"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("bingo --scale 2 --on-top "), std::string::npos) << help.output;
}

// A small window manager (jwm) in the test's X server for the scope: only a
// window manager keeps windows above others.
class WindowManager {
public:
    WindowManager()
    {
        const std::filesystem::path rc = std::filesystem::temp_directory_path() /
                                         ("bingo-jwmrc-" + std::to_string(getpid()));
        std::ofstream(rc) << "<?xml version=\"1.0\"?>\n<JWM>\n  <FocusModel>click</FocusModel>\n</JWM>\n";
        process_ = process_start("jwm", {"-f", rc.string()}, environment_current());
        for (int tries = 0; tries < 100; ++tries) {
            if (command_run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).output.find("window id") !=
                std::string::npos) {
                return;
            }
            std::this_thread::sleep_for(100ms);
        }
        throw std::runtime_error("jwm did not start: " + process_errors(process_));
    }

private:
    Process process_;
};

TEST(OnTop, TheWindowManagerKeepsTheWindowAboveOnlyWithTheOption)
{
    const WindowManager manager;
    {
        RunningProgram program = bingo_launch({"--on-top"});
        EXPECT_TRUE(shown_above(program.window, 5s)) << net_wm_state(program.window);
        EXPECT_EQ(program_close(program), 0);
    }
    {
        RunningProgram program = bingo_launch();
        ASSERT_TRUE(program_wait_for_text(program, "File?"));
        EXPECT_EQ(net_wm_state(program.window).find("_NET_WM_STATE_ABOVE"), std::string::npos)
            << net_wm_state(program.window);
        EXPECT_EQ(program_close(program), 0);
    }
}

// The window ids that follow "0x" in a tool's output, in their order.
std::vector<WindowId> window_ids_in(const std::string& text)
{
    std::vector<WindowId> windows;
    for (std::size_t at = text.find("0x"); at != std::string::npos; at = text.find("0x", at + 2)) {
        windows.push_back(std::stoull(text.substr(at), nullptr, 16));
    }
    return windows;
}

// Where the window's frame stands among the screen's top-level windows as
// the X server stacks them, 0 on top (xwininfo lists them top first); -1
// when it is not there. The window manager's own list of the stacking
// (_NET_CLIENT_LIST_STACKING) lags behind its layers, so the server is asked.
std::ptrdiff_t stacking_place(WindowId window)
{
    const std::string tree = command_output("xwininfo", {"-id", std::to_string(window), "-tree"});
    const std::size_t parent = tree.find("Parent window id:");
    if (parent == std::string::npos) return -1;
    const std::vector<WindowId> frame = window_ids_in(tree.substr(parent, tree.find('\n', parent) - parent));
    if (frame.empty()) return -1;
    // One child a line, its id first: "     0x200031 (has no name): ..."
    std::istringstream children(command_output("xwininfo", {"-root", "-children"}));
    std::ptrdiff_t place = 0;
    for (std::string line; std::getline(children, line);) {
        const std::size_t id = line.find_first_not_of(' ');
        if (id == std::string::npos || line.compare(id, 2, "0x") != 0) continue;
        if (std::stoull(line.substr(id), nullptr, 16) == frame.front()) return place;
        ++place;
    }
    return -1;
}

TEST(OnTop, TheErrorDialogStillOpensAboveTheWindow)
{
    const WindowManager manager;
    RunningProgram program = bingo_launch({"--on-top"});
    ASSERT_TRUE(shown_above(program.window, 5s));
    answer_prompts(program, "lists/no_such_list.txt", "4");
    const WindowId dialog = window_find_by_name("^Unhandled Error #53$", screen_timeout);
    const std::ptrdiff_t window_place = stacking_place(program.window);
    ASSERT_GE(window_place, 0) << "the window manager stacks the window";
    EXPECT_LT(stacking_place(dialog), window_place) << "the dialog is below the window";
    press_keys(dialog, {"y"});
    EXPECT_TRUE(program_wait_for_text(program, "Cannot open that file.", screen_timeout).has_value());
    EXPECT_EQ(program_close(program), 0);
}

// Full screen and back: the window is kept above once windowed again.
TEST(OnTop, TheWindowIsAboveAgainAfterFullScreen)
{
    const WindowManager manager;
    RunningProgram program = bingo_launch({"--on-top", "--scale", "2"});
    ASSERT_TRUE(wait_for_scaled_page(program, 2, [](const Image& page) {
        return image_read_text(page, 16, 24, 5) == "File?";
    }));
    ASSERT_TRUE(shown_above(program.window, 5s));
    press_keys(program, {"alt+Return"});
    // Full screen takes Xvfb's one mode, 1920x1080, with the page at its own
    // size in the middle (the screen shows it whichever window SDL uses).
    bool full_screen = false;
    for (int shot = 0; shot < 50 && !full_screen; ++shot) {
        const Image screen = root_screenshot();
        full_screen = screen.width == 1920 &&
                      image_read_text(image_crop(screen, 640, 420, 640, 240), 16, 24, 5) == "File?";
        if (!full_screen) std::this_thread::sleep_for(200ms);
    }
    EXPECT_TRUE(full_screen) << "no full screen";
    // Xvfb's one mode offers no second, 4:3 layout: the next step is the window.
    press_keys(program, {"alt+Return"});
    EXPECT_TRUE(wait_for_screen(program, [](const Image& screen) { return size_of(screen) == "1280x480"; }))
        << "not back in the window at its scale";
    EXPECT_TRUE(shown_above(program.window, 5s)) << net_wm_state(program.window);
    EXPECT_EQ(program_close(program), 0);
}

}  // namespace
