#pragma once
// The program's window as the window tests on both systems read it: its
// size as "WxH", the size of the page at a scale, waiting for the page read
// back from the window's blocks, and the window manager's state of it.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "bingo_play.h"
#include "xwd_image.h"

std::string size_of(const Image& image);
// The client area of the page at `scale`.
std::string scaled_size(int scale);

// Waits until the window holds the program's page at `scale` and the page
// read back from its blocks satisfies `shows`; that page, or nothing.
std::optional<Image> wait_for_scaled_page(const RunningProgram& program, int scale,
                                          const std::function<bool(const Image& page)>& shows);

// The window's _NET_WM_STATE as xprop prints it.
std::string net_wm_state(WindowId window);
// Whether the window manager shows the window in its "above" state within `timeout`.
bool shown_above(WindowId window, std::chrono::milliseconds timeout);
