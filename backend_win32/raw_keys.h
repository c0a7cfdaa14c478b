#pragma once
// The card's global keys on Windows, from raw input: the keyboard's own
// reports, by scan code, whatever window has the focus. So keypad 3 is
// keypad 3 with Num Lock off or Shift held (where its virtual key would be
// Page Down's), and a key pressed and released between two polls of the
// application still counts at the next one.
//
// The main thread registers the window for raw input while the card listens
// (and only then: at other times no key typed elsewhere reaches the program)
// and records each report it receives (WM_INPUT). The application thread
// asks (keyboard/key_latches.h).
//
// Raw input reports no release that happens on another desktop (the locked
// screen, a UAC prompt, Ctrl+Alt+Del), in a window out of the program's reach
// or on a keyboard that was unplugged: the main thread lets every key go
// when it sees one of those (let_go_all).

#include <windows.h>

#include <array>
#include <cstddef>
#include <span>

#include "keyboard/global_key_names.h"
#include "keyboard/key_latches.h"

class RawKeys {
public:
    static constexpr std::size_t most_keys = KeyLatches::most_keys;

    // Main thread (the application waits meanwhile). False when Windows
    // refused the registration.
    bool listen(HWND window, std::span<const PhysicalKey> keys);
    void stop();
    // Main thread: one report, from WM_INPUT.
    void take(HRAWINPUT input);
    // Main thread: the releases of the keys held now will not be reported.
    void let_go_all() { latches_.let_go_all(); }

    // Application thread: whether key `index` of those listened for was down
    // at any moment since it was last asked about.
    bool down(std::size_t index);

private:
    // The main thread's.
    std::array<PhysicalKey, most_keys> keys_{};
    std::size_t count_ = 0;
    KeyLatches latches_;
};
