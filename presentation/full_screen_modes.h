#pragma once
// The presenter's full-screen policy: which of the display's modes a page
// is shown in, full screen and full screen at 4:3, how Alt+Enter steps the
// window through its modes, the surface each mode opens, and the doubling
// of small pages in full screen. Pure rules: the presenter applies them.

#include <optional>
#include <span>

struct DisplayMode {
    int width = 0;
    int height = 0;
    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

struct FullScreenChoice {
    std::optional<DisplayMode> nearest;
    std::optional<DisplayMode> four_three;
};

// The display modes that fit a window of the given size best, overall and
// among the 4:3 modes; a later mode in the list wins a tie.
FullScreenChoice choose_full_screen_modes(std::span<const DisplayMode> modes, DisplayMode window);
// One Alt+Enter step of window_mode: 0 -> 1 -> 2 -> 0, skipping what the
// display cannot offer.
int next_window_mode(int mode, const FullScreenChoice& choice);

// Small pages are shown doubled in full screen so they do not end up as a
// postage stamp in the middle of the display.
bool doubles_in_full_screen(DisplayMode window);

struct Placement {
    DisplayMode surface;  // the size of the surface to open
    bool full_screen = false;
};

// The surface for window mode `mode` of a window of size `window`, or
// windowed when the display offers no mode for it.
Placement placement_for(int mode, DisplayMode window, const FullScreenChoice& choice);
