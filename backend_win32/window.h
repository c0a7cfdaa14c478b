#pragma once
// The program's one window: a Win32 window of a class of its own, client
// area 640 by 240 at the display's whole scale, a caption and the program's icon.

#include <windows.h>

#include <string>

#include "backend_win32/window_state.h"
#include "screen/presenter.h"

// The page the program shows: the window's client area at scale 1.
inline constexpr DisplayMode program_page{640, 240};

// Makes the window, shown. Null when it cannot be made; `why` then says what
// Windows said. Its messages reach `state`.
HWND window_create(WindowState& state, std::string& why);

// Sizes the windowed window so that its client area holds `picture` at the
// whole factor of `dpi` that fits the work area of `monitor`, its top left
// corner at `top_left` or as near as keeps it in the work area
// (window_fit.cpp).
void window_fit_picture(HWND window, DisplayMode picture, int dpi, HMONITOR monitor, POINT top_left);
// The same on the monitor the window is on, where it stands.
void window_fit_picture(HWND window, DisplayMode picture);
