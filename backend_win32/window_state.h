#pragma once
// What the window's message handler and the main loop share, both on the
// main thread: the handler records what happened, the event pass acts on it.

#include <functional>
#include <mutex>

class RawKeys;
class Win32VideoOutput;

struct WindowState {
    // The close button (or Alt+F4, or a close from the taskbar) was used.
    bool close_requested = false;
    // The window has the keyboard; key repeat runs only then.
    bool focused = false;
    // The focus went elsewhere since the last pass: held keys are let go.
    bool focus_lost = false;
    // Whether the pointer shows over the window (not in full screen).
    bool pointer_shown = true;
    // Where WM_INPUT's key reports go.
    RawKeys* raw_keys = nullptr;
    // What WM_PAINT draws again.
    Win32VideoOutput* video = nullptr;
    // The lock whoever presents holds, once the program runs (null before).
    std::function<std::recursive_mutex*()> presenting_lock;
    // The main loop's work for the other threads, done from inside Windows'
    // own loops while the window is dragged or its menu is open.
    std::function<void()> serve_main_loop;
    // Fits the picture again after the display changed.
    std::function<void()> refit_display;
};
