#pragma once
// How many screen pixels a page pixel takes. Always a whole number, so that
// each page pixel shows as one sharp k by k block of its colour and the 8x8
// font never blurs. Windowed, k follows the display's scale setting, lowered
// until the window fits the screen; full screen, the page takes the largest
// whole factor that fits the layout's part of the screen, centred on black.
// Every back end asks these rules, so a window is the same size wherever the
// program runs.

#include <vector>

#include "presentation/presenter.h"

// The pixels per inch at which a display shows things at their plain size
// (100% in Windows' display settings).
inline constexpr int standard_dpi = 96;

// A display's scale as a whole factor: its pixels per inch over 96, rounded
// to the nearest whole number with halves up (150% gives 2), at least 1.
int scale_of_dpi(int dpi);

// The largest whole factor at which `picture` fits into `area`; 0 when it
// does not fit even at its own size.
int largest_whole_scale(DisplayMode picture, DisplayMode area);

// The factor of a window showing `page` on a display of `dpi`: the display's
// own, lowered until the client area with the window's `frame` (what the
// caption and borders add to each side's total) fits `work_area` (the screen
// less its taskbars); 1 when not even that fits.
int windowed_scale(int dpi, DisplayMode page, DisplayMode frame, DisplayMode work_area);

// The factor `wanted` (the player's or the display's), lowered until the
// client area with the window's `frame` fits `work_area`; 1 when not even
// that fits. windowed_scale is this with the display's factor.
int fitted_scale(int wanted, DisplayMode page, DisplayMode frame, DisplayMode work_area);

// The screen's largest centred 4:3 rectangle: where a 4:3 display's picture
// shows on a wider (or taller) screen.
DisplayMode four_three_area(DisplayMode screen);

// The full-screen surfaces for `page` on `screen`, in page pixels, one per
// layout; the window shows the chosen surface at its largest whole factor on
// the screen, centred (whole_scale_placement), with the page centred in it.
// The whole screen's surface is the page itself, so the page takes the
// largest whole factor that fits the screen. The 4:3 layout's is exactly 4:3
// and as large as the screen's 4:3 area divided by the page's largest whole
// factor there; it is left out when that factor is the whole screen's (the
// two would show the same picture). Nothing when the page does not fit.
std::vector<DisplayMode> full_screen_surfaces(DisplayMode screen, DisplayMode page);

// Where a picture shown at a whole factor lies in an area, in the area's
// pixels.
struct ScaledPlacement {
    int scale = 1;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const ScaledPlacement&, const ScaledPlacement&) = default;
};

// `picture` at its largest whole factor in `area` (at least 1: a picture
// larger than the area is cut at its edges), centred; an odd pixel left over
// goes right or below.
ScaledPlacement whole_scale_placement(DisplayMode picture, DisplayMode area);
