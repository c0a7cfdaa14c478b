// The whole-number display scale: a display's pixels per inch to a factor,
// the window that must fit the screen's work area, the full-screen layouts
// at whole factors as the presenter chooses among them, and centring.

#include <gtest/gtest.h>

#include <cstdlib>

#include "presentation/display_scale.h"
#include "presentation/full_screen_modes.h"

namespace {

// These tests check the arithmetic that turns dots per inch and screen sizes into whole factors
// and centred positions, by running tables of worked cases against this one 640 by 240 page. The
// full-screen tests chain the functions as a caller would: full_screen_surfaces proposes sizes,
// choose_full_screen_modes picks from them, next_window_mode tells whether a 4:3 step follows, and
// whole_scale_placement sets the page in the surface and the surface on the screen. The tests
// share no changing state, so their order does not matter.
constexpr DisplayMode page{640, 240};

TEST(ScaleOfDpi, RoundsToTheNearestWholeFactorWithHalvesUp)
{
    struct Case {
        int dpi;
        int scale;
    };
    // The factor is dpi / 96 rounded: 143 gives 1.49 and stays at 1, while 144 gives exactly 1.5
    // and goes up to 2. 48 reaches 1 by rounding alone, but 47 would round to 0 and needs the
    // lower limit of 1.
    const Case cases[] = {
        {96, 1},  {120, 1}, {143, 1}, {144, 2}, {168, 2}, {192, 2},  // 100% 125% 149% 150% 175% 200%
        {239, 2}, {240, 3}, {288, 3}, {336, 4}, {384, 4},            // 249% 250% 300% 350% 400%
        {72, 1},  {48, 1},  {47, 1},  {0, 1},   {-96, 1},            // below 100%, and nonsense, stay at 1
    };
    for (const Case& c : cases) EXPECT_EQ(scale_of_dpi(c.dpi), c.scale) << c.dpi << " dpi";
}

TEST(LargestWholeScale, IsTheFactorOfTheTighterSide)
{
    // 1920 / 640 is 3 and 1080 / 240 is 4, so the width decides; with 719 rows below, 719 / 240 is
    // 2 and the height decides.
    EXPECT_EQ(largest_whole_scale(page, {1920, 1080}), 3);
    EXPECT_EQ(largest_whole_scale(page, {1920, 719}), 2);
    EXPECT_EQ(largest_whole_scale(page, {1919, 1080}), 2);
    EXPECT_EQ(largest_whole_scale(page, {640, 240}), 1);
    // A page that does not fit yields 0 here, which tells callers that no whole factor exists;
    // fitted_scale and whole_scale_placement turn the same situation into 1.
    EXPECT_EQ(largest_whole_scale(page, {639, 1080}), 0);
    EXPECT_EQ(largest_whole_scale(page, {0, 0}), 0);
    // An empty page must give 0 and not divide by its zero width.
    EXPECT_EQ(largest_whole_scale({0, 240}, {1920, 1080}), 0);
}

// The frames are what Windows 10 adds to a window with a caption and a thin
// border at each scale; the work areas are screens less a 40 or 48 pixel taskbar.
TEST(WindowedScale, FollowsTheDisplayAndShrinksUntilTheWindowFits)
{
    struct Case {
        const char* what;
        int dpi;
        DisplayMode frame;
        DisplayMode work_area;
        int scale;
    };
    // The frame is added once, after scaling the page: at 300% three times 640 plus 32 is 1952,
    // over 1920, so the factor drops to 2. The edge cases follow from the same sum: 2 * 640 + 24 =
    // 1304 across and 2 * 240 + 66 = 546 down.
    const Case cases[] = {
        {"1080p at 100%", 96, {16, 39}, {1920, 1040}, 1},
        {"1080p at 125%", 120, {18, 46}, {1920, 1030}, 1},
        {"1080p at 150%", 144, {20, 53}, {1920, 1020}, 2},
        {"1080p at 200%", 192, {24, 66}, {1920, 1000}, 2},
        {"1080p at 300% cannot hold 3", 288, {32, 92}, {1920, 960}, 2},
        {"4K at 250%", 240, {28, 79}, {3840, 2040}, 3},
        {"4K at 300%", 288, {32, 92}, {3840, 2016}, 3},
        {"exactly wide enough", 192, {24, 66}, {1304, 1000}, 2},
        {"one pixel too narrow", 192, {24, 66}, {1303, 1000}, 1},
        {"exactly tall enough", 192, {24, 66}, {1920, 546}, 2},
        {"one pixel too short", 192, {24, 66}, {1920, 545}, 1},
        {"a screen smaller than the page", 144, {20, 53}, {600, 400}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowed_scale(c.dpi, page, c.frame, c.work_area), c.scale) << c.what;
    }
}

TEST(FittedScale, LowersTheWantedFactorUntilTheWindowFitsAndNeverBelowOne)
{
    struct Case {
        int wanted;
        DisplayMode frame;
        DisplayMode work_area;
        int scale;
    };
    // With a 2 pixel frame, 3 * 640 + 2 = 1922 no longer fits 1920 and 3 becomes 2. A wanted 0 is
    // raised to 1, and a 100 by 100 area still gets 1 although the page overflows it.
    const Case cases[] = {
        {3, {}, {1920, 1080}, 3},      {4, {}, {1920, 1080}, 3},      {8, {}, {5120, 2880}, 8},
        {3, {2, 2}, {1920, 1080}, 2},  {2, {}, {1024, 768}, 1},       {1, {}, {1920, 1080}, 1},
        {2, {}, {1280, 479}, 1},       {5, {}, {100, 100}, 1},        {0, {}, {1920, 1080}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitted_scale(c.wanted, page, c.frame, c.work_area), c.scale)
            << c.wanted << " in " << c.work_area.width << "x" << c.work_area.height;
    }
}

TEST(FourThreeArea, IsTheLargestFourThreeRectangleOfTheScreen)
{
    EXPECT_EQ(four_three_area({1920, 1080}), (DisplayMode{1440, 1080}));
    EXPECT_EQ(four_three_area({1024, 768}), (DisplayMode{1024, 768}));
    // The width is the limit here: 1024 rows would need 1365 columns, so the height is cut to 1280
    // * 3 / 4 = 960.
    EXPECT_EQ(four_three_area({1280, 1024}), (DisplayMode{1280, 960}));
    EXPECT_EQ(four_three_area({1080, 1920}), (DisplayMode{1080, 810}));
    EXPECT_EQ(four_three_area({1366, 768}), (DisplayMode{1024, 768}));
    // The sides are whole multiples of 4 and 3, and two pixels hold none of them, so the area is
    // empty.
    EXPECT_EQ(four_three_area({2, 2}), (DisplayMode{0, 0}));
}

// Each screen with the page's factor in the whole-screen layout and in the
// 4:3 layout (0: the 4:3 layout shows what the whole screen shows and is left out).
struct FullScreenCase {
    DisplayMode screen;
    int whole_scale;
    int four_three_scale;
};

// For 1920x1080 the 4:3 area is 1440x1080, and 1440 / 640 gives 2 against 3 on the whole screen.
// For 1280x1024 the area is 1280x960, which gives 2 like the whole screen, hence the 0.
const FullScreenCase full_screen_cases[] = {
    {{1920, 1080}, 3, 2}, {{2560, 1440}, 4, 3}, {{3840, 2160}, 6, 4}, {{1366, 768}, 2, 1},
    {{1280, 1024}, 2, 0}, {{1024, 768}, 1, 0},  {{3440, 1440}, 5, 3}, {{1080, 1920}, 1, 0},
    {{2400, 960}, 3, 2},  {{640, 240}, 1, 0},
};

// The page as the window shows it through `surface`: the surface centred on
// the screen at its largest whole factor, the page centred in the surface.
ScaledPlacement page_on_screen(DisplayMode surface, DisplayMode screen)
{
    ScaledPlacement placed = whole_scale_placement(surface, screen);
    const ScaledPlacement page_in_surface = whole_scale_placement(page, surface);
    // This is an EXPECT because a fatal ASSERT can't be used in a function that returns a value.
    EXPECT_EQ(page_in_surface.scale, 1) << "the presenter centres the page in the surface at its own size";
    // The inner offset is in surface pixels, so it is multiplied by the surface's factor before it
    // is added to the screen offset.
    placed.left += page_in_surface.left * placed.scale;
    placed.top += page_in_surface.top * placed.scale;
    placed.width = page.width * placed.scale;
    placed.height = page.height * placed.scale;
    return placed;
}

TEST(FullScreenSurfaces, GiveThePageTheLargestWholeFactorOfEachLayoutCentred)
{
    for (const FullScreenCase& c : full_screen_cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height);
        const std::vector<DisplayMode> surfaces = full_screen_surfaces(c.screen, page);
        const FullScreenChoice choice = choose_full_screen_modes(surfaces, page);
        ASSERT_TRUE(choice.nearest.has_value());
        const ScaledPlacement whole = page_on_screen(*choice.nearest, c.screen);
        EXPECT_EQ(whole.scale, c.whole_scale);
        // Twice the left edge plus the width less the screen width is the left margin minus the
        // right one; a difference of 1 is the odd pixel that cannot be split.
        EXPECT_LE(std::abs(whole.left * 2 + whole.width - c.screen.width), 1) << "centred across";
        EXPECT_LE(std::abs(whole.top * 2 + whole.height - c.screen.height), 1) << "centred down";

        const int next = next_window_mode(window_mode_nearest, choice);
        if (c.four_three_scale == 0) {
            EXPECT_EQ(next, window_mode_windowed) << "no second layout with the same picture";
            continue;
        }
        // The ASSERT also guards the next line, which dereferences the optional 4:3 choice.
        ASSERT_EQ(next, window_mode_four_three);
        const ScaledPlacement four_three = page_on_screen(*choice.four_three, c.screen);
        EXPECT_EQ(four_three.scale, c.four_three_scale);
        EXPECT_LE(four_three.width, four_three_area(c.screen).width) << "inside the 4:3 area";
        EXPECT_LE(std::abs(four_three.left * 2 + four_three.width - c.screen.width), 1);
        EXPECT_LE(std::abs(four_three.top * 2 + four_three.height - c.screen.height), 1);
    }
}

TEST(FullScreenSurfaces, NoneWhenThePageDoesNotFitTheScreen)
{
    EXPECT_TRUE(full_screen_surfaces({639, 480}, page).empty());
    EXPECT_TRUE(full_screen_surfaces({800, 239}, page).empty());
}

TEST(WholeScalePlacement, CentresAndLeavesAnOddPixelRightOrBelow)
{
    EXPECT_EQ(whole_scale_placement(page, {1280, 480}), (ScaledPlacement{2, 0, 0, 1280, 480}));
    EXPECT_EQ(whole_scale_placement(page, {1920, 1080}), (ScaledPlacement{3, 0, 180, 1920, 720}));
    EXPECT_EQ(whole_scale_placement(page, {1281, 481}), (ScaledPlacement{2, 0, 0, 1280, 480}));
    // Three spare pixels leave 3 / 2 = 1 on the left and above, and 2 on the right and below.
    EXPECT_EQ(whole_scale_placement(page, {1283, 483}), (ScaledPlacement{2, 1, 1, 1280, 480}));
    EXPECT_EQ(whole_scale_placement({720, 540}, {1920, 1080}), (ScaledPlacement{2, 240, 0, 1440, 1080}));
}

TEST(WholeScalePlacement, KeepsItsOwnSizeInAnAreaTooSmall)
{
    // The margin turns negative, (600 - 640) / 2 = -20, so the page is cropped equally on both
    // sides.
    EXPECT_EQ(whole_scale_placement(page, {600, 200}), (ScaledPlacement{1, -20, -20, 640, 240}));
    EXPECT_EQ(whole_scale_placement(page, {0, 0}), (ScaledPlacement{1, -320, -120, 640, 240}));
}

}  // namespace
