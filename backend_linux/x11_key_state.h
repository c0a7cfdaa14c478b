#pragma once
// The key-state query (the program's GetKeyState) backed by the X server:
// whether a key is down at this moment, even while another window has the
// keyboard focus, and whether Caps Lock or Num Lock is on. Xlib is bound at
// run time by name, so a machine without it fails with a numbered error
// instead of refusing to start.
//
// Use: SdlBackEnd::bind_key_state binds one for the thread that asks. The
// program (platform/program.cpp) binds the main thread's at start-up for the
// keyboard layer's initial state and lock sync, and the application thread's
// before the application's first statement, where a failed bind is its
// critical error.
//
// Each thread that queries gets its own Display connection, opened at its
// first query and closed when the thread ends, so the two threads never share
// an Xlib connection and XInitThreads is not needed. With no X display the
// query answers "up, not toggled" for every key.

#include <cstdint>

#include "keyboard/windows_virtual_keys.h"

struct Xlib;

struct KeyStateBinding {
    // 0 bound; error_code::library_missing or error_code::function_missing
    // when the bind failed; -1 before the first bind.
    int result = -1;
    const Xlib* functions = nullptr;
};

// Binds the query to the process's Xlib (backend_linux/xlib.h). Returns 0,
// error_code::library_missing or error_code::function_missing. Bind a binding
// on one thread before others query it.
int key_state_bind(KeyStateBinding& binding);

// The state of Windows virtual-key code `virtual_key` as GetKeyState gives it:
// bit 15 (a negative result) while the key is down, bit 0 while Caps Lock or
// Num Lock is on. Keys the program never asks about, and every key while the
// binding failed or no display is reachable, answer 0.
std::int16_t key_state_query(const KeyStateBinding& binding, VirtualKey virtual_key);
