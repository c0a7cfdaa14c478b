#pragma once
// What the window's size depends on, read from the X server before the
// window opens: the desktop's Xft.dpi (its scale setting) and the work area,
// the part of the screen that panels and docks leave free. Kept apart from
// the program's headers, since Xlib's names clash with the page's.

#include <optional>

struct XScreenFacts {
    std::optional<int> xft_dpi;
    // _NET_WORKAREA of the current desktop where the window manager sets
    // it, else the whole screen.
    int work_left = 0;
    int work_top = 0;
    int work_width = 0;
    int work_height = 0;
};

// Nothing when the X server cannot be reached (or Xlib is missing).
std::optional<XScreenFacts> x11_screen_facts();
