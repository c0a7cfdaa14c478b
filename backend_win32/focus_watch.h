#pragma once
// What the main thread watches while the card listens for global keys: each
// change of the foreground window and each switch of the desktop, through
// WinEvent hooks out of context (Windows calls them from the main thread's
// message loop, and only when something changed: nothing is polled).
//
// A desktop switch (a UAC prompt, Ctrl+Alt+Del, the locked screen) lets every
// key go: their releases are typed on the other desktop. So does the focus
// moving to a window out of the program's reach (focus_reach.h), whose key
// releases Windows keeps from the program too; and while the focus stays
// there the caption says that the keys are blocked
// (platform/global_keys_caption.h).
//
// Main thread only; one watch in the process.

#include <windows.h>

#include "values/text.h"

class RawKeys;

class FocusWatch {
public:
    FocusWatch() = default;
    FocusWatch(const FocusWatch&) = delete;
    FocusWatch& operator=(const FocusWatch&) = delete;

    // The card listens from now on: the hooks go in and the foreground
    // window is looked at once.
    void start(HWND window, RawKeys& keys);
    // It listens no more: the hooks go and the caption is the program's own.
    void stop();
    // The caption the program sets (SetWindowTextA, in its code page); shown
    // with the note while the keys are cut off.
    void set_program_caption(HWND window, const Text& caption);

    // The hooks' calls.
    void foreground_changed();
    void desktop_switched();

private:
    void show_caption();

    HWND window_ = nullptr;
    RawKeys* keys_ = nullptr;
    HWINEVENTHOOK foreground_hook_ = nullptr;
    HWINEVENTHOOK desktop_hook_ = nullptr;
    Text program_caption_;
    bool cut_off_ = false;
};
