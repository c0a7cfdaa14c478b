#pragma once
// The program's one window: a Win32 window of a class of its own, client
// area 640 by 240, a caption and the program's icon. Handles are kept as
// void pointers here so that the header needs no windows.h.

#include <string>

#include "backend_win32/window_state.h"

// Makes the window, shown. Null when it cannot be made; `why` then says what
// Windows said.
void* window_create(WindowState& state, std::string& why);
// The caption is in the program's own code page, as the system takes it.
void window_set_caption(void* window, const std::string& caption);
// The icon the .exe carries (its resource), for the title bar and Alt+Tab.
void window_set_icon(void* window);
void window_destroy(void* window);
