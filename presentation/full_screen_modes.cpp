/*
 * Picks full-screen display modes and maps window modes to surfaces, keeping no state. The choice
 * is made first, from the mode list. Stepping and placement then both read it, and both fall back
 * to windowed when it holds no mode.
 */
#include "presentation/full_screen_modes.h"

#include "presentation/presentation_share.h"

bool doubles_in_full_screen(DisplayMode window)
{
    return window.width <= 512 && window.height <= 384;
}

Placement placement_for(int mode, DisplayMode window, const FullScreenChoice& choice)
{
    std::optional<DisplayMode> display;
    // Without a 4:3 mode the nearest one stands in, so the window stays full screen.
    if (mode == window_mode_four_three) display = choice.four_three ? choice.four_three : choice.nearest;
    if (mode == window_mode_nearest) display = choice.nearest;
    if (!display) return {window, false};
    return {*display, true};
}

FullScreenChoice choose_full_screen_modes(std::span<const DisplayMode> modes, DisplayMode window)
{
    DisplayMode candidate = window;
    if (doubles_in_full_screen(window)) candidate = {window.width * 2, window.height * 2};
    FullScreenChoice choice;
    long best_excess = 0;
    long best_four_three_excess = 0;
    for (const DisplayMode& mode : modes) {
        if (mode.width < 640 || mode.width < candidate.width || mode.height < candidate.height) continue;
        // Both sides are at least the candidate's here, so this is never negative: a 320x200
        // window doubles to 640x400, and 640x480 scores 80 against 360 for 800x600.
        const long excess = static_cast<long>(mode.width) + mode.height - candidate.width - candidate.height;
        if (!choice.nearest || excess <= best_excess) {
            choice.nearest = mode;
            best_excess = excess;
        }
        if (mode.width / 4 == mode.height / 3 && (!choice.four_three || excess <= best_four_three_excess)) {
            choice.four_three = mode;
            best_four_three_excess = excess;
        }
    }
    return choice;
}

int next_window_mode(int mode, const FullScreenChoice& choice)
{
    switch (mode) {
    case window_mode_windowed: return choice.nearest ? window_mode_nearest : window_mode_windowed;
    case window_mode_nearest:
        // When the nearest mode is itself the 4:3 choice, another step would change nothing, so
        // the cycle returns to windowed.
        return choice.four_three && choice.four_three != choice.nearest ? window_mode_four_three
                                                                        : window_mode_windowed;
    default: return window_mode_windowed;
    }
}
