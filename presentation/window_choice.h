#pragma once
// What the player chose for the window on the command line: the factor a
// page pixel is shown at (--scale) and whether the window stays above the
// other windows (--on-top). Racers keep the card beside or over their game,
// often read from across the desk; the back ends size and stack the window
// by this.

#include <optional>
#include <string>

#include "presentation/presenter.h"

// The largest factor a player may ask for: 5120 by 1920 at 8, beyond the
// widest screens sold.
inline constexpr int largest_chosen_scale = 8;

struct WindowChoice {
    // 1 to largest_chosen_scale; 0 leaves the factor to the display's scale.
    int scale = 0;
    bool on_top = false;
};

// How a back end that leaves the enlarging to the presenter wants the
// windowed page drawn: each page pixel a `scale` by `scale` block, lowered
// for a page that would not fit `room` (no limit while it is 0 by 0).
struct WindowedScale {
    int scale = 1;
    DisplayMode room;
};

// Why the window is smaller than the player asked: the one line the
// program prints when a --scale does not fit the screen's work area.
std::string scale_lowered_message(int asked, int fitted, DisplayMode work_area);

// The windowed factor for the player's choice on a display whose own factor
// is `display_scale`: the chosen --scale, else the display's, lowered until
// the page with the window's `frame` fits `work_area`. `lowered` is the line
// to print when a --scale had to be lowered; the display's own factor is
// lowered without a word.
struct ScaleFit {
    int scale = 1;
    std::optional<std::string> lowered;
};
ScaleFit fit_chosen_scale(const WindowChoice& choice, int display_scale, DisplayMode page, DisplayMode frame,
                          DisplayMode work_area);
