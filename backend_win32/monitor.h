#pragma once
// What the scale rule (presentation/display_scale.h) needs to know of the monitor
// a window is on. The calls that tell a monitor's own scale came with later
// Windows versions (8.1, 10 1607); they are looked up by name, so that the
// program still starts without them and bingo.exe imports only what every
// Windows has. Without them the desktop's scale stands for every monitor.
// Coordinates are the monitors' own pixels: the manifest makes the program
// aware of each monitor's scale.

#include <windows.h>

#include "presentation/presenter.h"

// The pixels per inch of the monitor `window` is on.
int window_dpi(HWND window);
// A monitor's whole area and its work area (less the taskbars).
RECT monitor_area(HMONITOR monitor);
RECT monitor_work_area(HMONITOR monitor);
// What the caption and borders of a window of `style` add to its client
// area at `dpi`, across and down.
DisplayMode window_frame_size(DWORD style, int dpi);
// Asks Windows 11 not to round the window's corners, which would cut into
// the picture's corners (the prompt's row); nothing on older systems.
void window_keep_square_corners(HWND window);
