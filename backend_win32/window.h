#pragma once
// The program's one window: a Win32 window of a class of its own, client
// area 640 by 240 at the display's whole scale, a caption and the program's icon.

#include <windows.h>

#include <string>

#include "backend_win32/window_fit.h"
#include "backend_win32/window_state.h"

// Makes the window, shown, at the player's `choice` (its factor, topmost or
// not). Null when it cannot be made; `why` then says what Windows said. Its
// messages reach `state`.
HWND window_create(WindowState& state, const WindowChoice& choice, std::string& why);
