// What the window does when the display, its monitor's scale, a drag or a
// restore changes it: never more than it must, and nothing the player did
// not ask for.
#include <gtest/gtest.h>

#include <windows.h>

#include "backend_win32/window_fit.h"
#include "backend_win32/window_refit.h"

namespace {

// Checks the pure decisions behind a window refit, so no window is created here. A table pairs a
// change and the window's state at that moment with the steps refit_steps must return, and one
// loop runs through it. Two further tests cover the arithmetic of the window size at a new scale
// and the style bits that outlive a change of shape. The named constants above the table keep its
// rows readable, and they fill their structs by position.
struct RefitCase {
    const char* what;
    WindowChange change;
    WindowMoment moment;
    // Compared field by field, so a step that should stay false is checked as strictly as one that
    // should be true.
    RefitSteps expected;
};

// {take_suggested, fit_windowed, fit_full_screen, owe_fit}
constexpr RefitSteps nothing{};
// Four bools by position: swapping two fields of RefitSteps would still compile and quietly change
// what these constants mean.
constexpr RefitSteps fit_windowed{false, true, false, false};
constexpr RefitSteps fit_full_screen{false, false, true, false};
constexpr RefitSteps owe{false, false, false, true};
constexpr RefitSteps suggested_then_fit{true, true, false, false};
// Takes the suggested rectangle at once but leaves the fit for later, since fitting during a drag
// could pull the window from under the pointer.
constexpr RefitSteps suggested_fit_owed{true, false, false, true};

// {minimised, full_screen, moving, fit_owed}
constexpr WindowMoment windowed{};
constexpr WindowMoment full_screen{false, true, false, false};
constexpr WindowMoment minimised{true, false, false, false};
constexpr WindowMoment minimised_full_screen{true, true, false, false};
constexpr WindowMoment dragged{false, false, true, false};
constexpr WindowMoment dragged_fit_owed{false, false, true, true};
// The state after a drag or a minimise has ended with its fit still outstanding; the same change
// without fit_owed must do nothing.
constexpr WindowMoment windowed_fit_owed{false, false, false, true};
constexpr WindowMoment full_screen_fit_owed{false, true, false, true};

// Where a row has fit_owed set and expects owe, the debt must be passed on: dropping it would
// leave the window unfitted once the drag or the minimised state is over.
const RefitCase refit_cases[] = {
    {"a display change refits a windowed card to its monitor", WindowChange::display, windowed, fit_windowed},
    {"a display change refits a full-screen card to its monitor", WindowChange::display, full_screen, fit_full_screen},
    {"a minimised card keeps its place until restored", WindowChange::display, minimised, owe},
    {"a minimised full-screen card too", WindowChange::display, minimised_full_screen, owe},
    {"a display change in a drag waits for its end", WindowChange::display, dragged, owe},
    {"a new scale without a drag: Windows' rectangle, kept in the work area", WindowChange::dpi, windowed,
     suggested_then_fit},
    {"a new scale in a drag: Windows' rectangle only, under the pointer", WindowChange::dpi, dragged,
     suggested_fit_owed},
    {"a new scale leaves full screen as it is", WindowChange::dpi, full_screen, nothing},
    {"a new scale while minimised waits for the restore", WindowChange::dpi, minimised, owe},
    {"the drag's end fits what the drag left", WindowChange::move_ended, windowed_fit_owed, fit_windowed},
    {"the drag's end without a change does nothing", WindowChange::move_ended, windowed, nothing},
    {"the restore fits what the minimised card left", WindowChange::restored, windowed_fit_owed, fit_windowed},
    {"the restore of a full-screen card covers its monitor", WindowChange::restored, full_screen_fit_owed,
     fit_full_screen},
    {"a size change in a drag keeps the fit for its end", WindowChange::restored, dragged_fit_owed, owe},
    {"a size change with nothing owed does nothing", WindowChange::restored, windowed, nothing},
    {"another minimise keeps what is owed", WindowChange::move_ended, {true, false, false, true}, owe},
};

TEST(WindowRefit, DoesOnlyWhatTheChangeRequires)
{
    for (const RefitCase& c : refit_cases) {
        // One change and one moment go in and the steps come out, so the rows don't depend on
        // their order.
        const RefitSteps steps = refit_steps(c.change, c.moment);
        EXPECT_EQ(steps.take_suggested, c.expected.take_suggested) << c.what;
        EXPECT_EQ(steps.fit_windowed, c.expected.fit_windowed) << c.what;
        EXPECT_EQ(steps.fit_full_screen, c.expected.fit_full_screen) << c.what;
        EXPECT_EQ(steps.owe_fit, c.expected.owe_fit) << c.what;
    }
}

TEST(WindowRefit, TheSizeAtANewScaleIsTheWholeFactorsWithThatScalesFrame)
{
    struct SizeCase {
        // 0 means no choice by the player, so the factor follows from the dpi; another value is
        // used as it stands.
        int chosen_scale;
        int dpi;
        DisplayMode frame;
        DisplayMode expected;
    };
    // The factor is whole and multiplies the 640x240 picture, then the frame is added once,
    // unscaled. At 144 dpi the factor is 2: 2 * 640 + 20 = 1300 and 2 * 240 + 51 = 531.
    const SizeCase cases[] = {
        {0, 96, {16, 39}, {656, 279}},      // 100%
        {0, 120, {18, 45}, {658, 285}},     // 125% stays 1
        {0, 144, {20, 51}, {1300, 531}},    // 150% gives 2, not 1.5
        {0, 192, {26, 64}, {1306, 544}},    // 200%
        {0, 288, {38, 94}, {1958, 814}},    // 300%
        {3, 96, {16, 39}, {1936, 759}},     // the player's --scale 3 at every scale
        {3, 192, {26, 64}, {1946, 784}},
    };
    for (const SizeCase& c : cases) {
        EXPECT_EQ(windowed_size_at({640, 240}, c.chosen_scale, c.dpi, c.frame), c.expected)
            << "scale " << c.chosen_scale << " at " << c.dpi << " dpi";
    }
}

TEST(WindowRefit, ANewShapeKeepsWhetherTheWindowIsShownMinimisedOrDisabled)
{
    // A full-screen shape that is shown, minimised and disabled: the three state bits must carry
    // over while WS_POPUP, part of the old shape, must go.
    const LONG_PTR minimised_with_box = WS_POPUP | WS_VISIBLE | WS_MINIMIZE | WS_DISABLED;
    EXPECT_EQ(style_keeping_state(minimised_with_box, windowed_style),
              static_cast<LONG_PTR>(windowed_style | WS_VISIBLE | WS_MINIMIZE | WS_DISABLED));
    EXPECT_EQ(style_keeping_state(static_cast<LONG_PTR>(windowed_style | WS_VISIBLE), WS_POPUP),
              static_cast<LONG_PTR>(WS_POPUP | WS_VISIBLE));
    // A window that isn't shown yet must not become visible through a change of shape.
    EXPECT_EQ(style_keeping_state(static_cast<LONG_PTR>(windowed_style), WS_POPUP), static_cast<LONG_PTR>(WS_POPUP));
}

}  // namespace
