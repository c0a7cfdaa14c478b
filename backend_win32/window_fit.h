#pragma once
// The windowed window's shape and size: its style, the page it shows, and
// fitting it to the monitor's work area at a whole factor (window_fit.cpp).

#include <windows.h>

#include "presentation/presenter.h"
#include "presentation/window_choice.h"

// The frame and buttons of the windowed program; no resizing, no maximising.
inline constexpr DWORD windowed_style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// `style` with `shape` (windowed_style or the full screen's) in place of its
// own, keeping whether the window is shown, minimised or disabled (a message
// box it owns is open).
constexpr LONG_PTR style_keeping_state(LONG_PTR style, DWORD shape)
{
    return static_cast<LONG_PTR>(static_cast<DWORD>(style) & (WS_VISIBLE | WS_MINIMIZE | WS_DISABLED)) | shape;
}

// The window's outer size for `picture` at the player's `chosen_scale`, or
// at the whole factor of `dpi` without one, with the `frame` its caption and
// borders add there: what the window asks for when it moves to a monitor of
// `dpi` (WM_GETDPISCALEDSIZE), so that Windows keeps it under the pointer.
DisplayMode windowed_size_at(DisplayMode picture, int chosen_scale, int dpi, DisplayMode frame);

// The page the program shows: the window's client area at scale 1.
inline constexpr DisplayMode program_page{640, 240};

// Sizes the windowed window so that its client area holds `picture` at the
// player's `chosen_scale` (0: the whole factor of `dpi`), lowered until it
// fits the work area of `monitor`, its top left corner at `top_left` or as
// near as keeps it in the work area (window_fit.cpp). Returns the factor
// taken, and the line to print when a chosen one was lowered.
// `frame_changed` after a new style: the frame is drawn anew (SWP_FRAMECHANGED).
ScaleFit window_fit_picture(HWND window, DisplayMode picture, int chosen_scale, int dpi, HMONITOR monitor,
                            POINT top_left, bool frame_changed);
// The same on the monitor the window is on, where it stands. Without a new
// style the frame stays as it is: redrawing it would have Wine map the
// window anew, and the window manager would give it the focus.
ScaleFit window_fit_picture(HWND window, DisplayMode picture, int chosen_scale, bool frame_changed = false);
