// The full-screen policy: which display modes a page is shown in, full
// screen and at 4:3, and the order Alt+Enter steps through the window's modes.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "presentation/full_screen_modes.h"

namespace {

// These tests pin down two pure functions: one picks a nearest and a 4:3 mode from a list for a
// window size, the other steps from one window mode to the next using that choice. Each case here
// holds the list, the window and both expected picks, where nullopt means that no mode qualifies.
struct ModeChoiceCase {
    const char* name;
    std::vector<DisplayMode> modes;
    DisplayMode window;
    std::optional<DisplayMode> nearest;
    std::optional<DisplayMode> four_three;
};

TEST(FullScreenChoice, PicksTheSmallestExcessWithLaterModesWinningTies)
{
    // The excess is the spare width plus the spare height: for 640x240, 800x400 has 160 + 160 and
    // 700x500 has 60 + 260, both 320, so the later one wins. A mode is 4:3 when width / 4 equals
    // height / 3 in whole numbers, so 1281x961 passes with 320 and 320.
    const ModeChoiceCase cases[] = {
        {"no modes", {}, {640, 240}, std::nullopt, std::nullopt},
        {"640x240 is not doubled", {{640, 480}, {1280, 960}}, {640, 240}, DisplayMode{640, 480}, DisplayMode{640, 480}},
        {"320x200 is doubled to 640x400", {{640, 350}, {640, 400}, {800, 600}}, {320, 200}, DisplayMode{640, 400},
         DisplayMode{800, 600}},
        {"modes below 640 wide never count", {{600, 400}, {1024, 768}}, {320, 200}, DisplayMode{1024, 768},
         DisplayMode{1024, 768}},
        {"too low for the page", {{1920, 200}, {800, 600}}, {640, 240}, DisplayMode{800, 600}, DisplayMode{800, 600}},
        {"a tie goes to the later mode", {{800, 400}, {700, 500}, {1024, 768}}, {640, 240}, DisplayMode{700, 500},
         DisplayMode{1024, 768}},
        {"4:3 by whole quarters and thirds", {{1280, 720}, {1281, 961}}, {640, 240}, DisplayMode{1280, 720},
         DisplayMode{1281, 961}},
        {"the text page needs 400 rows", {{640, 350}, {720, 400}}, {640, 400}, DisplayMode{720, 400}, std::nullopt},
    };
    for (const auto& c : cases) {
        const FullScreenChoice choice = choose_full_screen_modes(c.modes, c.window);
        EXPECT_EQ(choice.nearest, c.nearest) << c.name;
        EXPECT_EQ(choice.four_three, c.four_three) << c.name;
    }
}

TEST(FullScreenChoice, NextWindowModeFollowsTheCycle)
{
    // Mode 1 leads to 2 only if the 4:3 mode exists and differs from the nearest; otherwise the
    // cycle returns to 0. With no mode at all, 0 stays 0.
    const FullScreenChoice both{DisplayMode{854, 480}, DisplayMode{1024, 768}};
    const FullScreenChoice same{DisplayMode{800, 600}, DisplayMode{800, 600}};
    const FullScreenChoice nearest_only{DisplayMode{854, 480}, std::nullopt};
    const FullScreenChoice none{};
    EXPECT_EQ(next_window_mode(0, both), 1);
    EXPECT_EQ(next_window_mode(1, both), 2);
    EXPECT_EQ(next_window_mode(2, both), 0);
    EXPECT_EQ(next_window_mode(1, same), 0);
    EXPECT_EQ(next_window_mode(1, nearest_only), 0);
    EXPECT_EQ(next_window_mode(0, none), 0);
}

}  // namespace
