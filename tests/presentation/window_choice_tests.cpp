// The window's factor from the player's --scale or the display's own,
// fitted to the work area, and the one line that says a --scale was lowered.

#include <gtest/gtest.h>

#include "presentation/window_choice.h"

namespace {

// At factor 3 this page is 1920x720, the size several work areas below are set to just hold or
// just miss.
constexpr DisplayMode page{640, 240};

TEST(FitChosenScale, TakesTheChoiceOrTheDisplaysAndLowersItUntilItFits)
{
    struct Case {
        const char* what;
        // 0 stands for no choice, so the display's factor is the starting point.
        int chosen;
        int display;
        DisplayMode frame;
        DisplayMode work_area;
        int scale;
        // True only when a choice was lowered; lowering the display's own factor gives no line.
        bool said;
    };
    // The frame is added after scaling: 3 * 640 + 16 = 1936 exceeds 1920, so factor 2 remains. The
    // factor never drops below 1, even when the work area is 0x0.
    const Case cases[] = {
        {"the display's factor", 0, 2, {}, {1920, 1080}, 2, false},
        {"the choice over the display's", 3, 1, {}, {1920, 1080}, 3, false},
        {"a smaller choice", 1, 2, {}, {1920, 1080}, 1, false},
        {"exactly the work area", 3, 1, {}, {1920, 720}, 3, false},
        {"one pixel short", 3, 1, {}, {1919, 1080}, 2, true},
        {"much too large", 8, 1, {}, {1920, 1080}, 3, true},
        {"a 4K screen", 6, 1, {}, {3840, 2160}, 6, false},
        {"the frame counts", 3, 1, {16, 39}, {1920, 1040}, 2, true},
        {"the display's lowered quietly", 0, 4, {}, {1920, 1080}, 3, false},
        {"a small work area", 2, 1, {}, {1024, 768}, 1, true},
        {"not even 1 fits", 2, 1, {}, {600, 200}, 1, true},
        {"no room at all", 0, 1, {}, {0, 0}, 1, false},
    };
    for (const Case& c : cases) {
        const ScaleFit fit = fit_chosen_scale({c.chosen, false}, c.display, page, c.frame, c.work_area);
        EXPECT_EQ(fit.scale, c.scale) << c.what;
        EXPECT_EQ(fit.lowered.has_value(), c.said) << c.what;
    }
}

TEST(FitChosenScale, SaysWhatWasAskedWhatItGetsAndWhy)
{
    // Width decides here: factor 3 needs 1920 of the 1600 columns, while factor 2 needs 1280x480.
    const ScaleFit fit = fit_chosen_scale({5, false}, 1, page, {}, {1600, 900});
    // Stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(fit.lowered);
    EXPECT_EQ(*fit.lowered, "--scale 5 does not fit the screen's work area of 1600x900: the window takes --scale 2");
}

}  // namespace
