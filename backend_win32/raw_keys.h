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
// asks; what crosses is one pair of atomic flags per key.

#include <windows.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <span>

#include "keyboard/global_key_names.h"

class RawKeys {
public:
    static constexpr std::size_t most_keys = 8;

    // Main thread (the application waits meanwhile). False when Windows
    // refused the registration.
    bool listen(HWND window, std::span<const PhysicalKey> keys);
    void stop();
    // Main thread: one report, from WM_INPUT.
    void take(HRAWINPUT input);

    // Application thread: whether key `index` of those listened for was down
    // at any moment since it was last asked about.
    bool down(std::size_t index);

private:
    // The main thread's.
    std::array<PhysicalKey, most_keys> keys_{};
    std::size_t count_ = 0;
    // Written by the main thread, read (and `pressed_` cleared) by the application's.
    std::array<std::atomic<bool>, most_keys> down_{};
    std::array<std::atomic<bool>, most_keys> pressed_{};
};
