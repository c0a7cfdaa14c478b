#pragma once
// Key repeat done by the program itself: a key held down is pressed again
// after 500 ms and then every 30 ms, while the window has the focus. SDL's
// own repeat is not used, because SDL 1.2 on top of SDL2 goes on repeating
// a key after its release; doing it here gives the same keys on both builds.

#include <cstdint>
#include <optional>
#include <vector>

#include "keyboard/keyboard.h"

inline constexpr std::uint32_t key_repeat_delay_ms = 500;
inline constexpr std::uint32_t key_repeat_interval_ms = 30;

struct KeyRepeat {
    bool enabled = true;
    std::optional<KeyEvent> held;  // the last key pressed, while it is down
    std::uint32_t next_due_ms = 0;
};

// Repeat only while the window has the input focus; switching off forgets
// the held key, as a key released elsewhere never reports its release.
void key_repeat_enable(KeyRepeat& repeat, bool enabled);
// Every key event from the window, presses and releases, in order.
void key_repeat_observe(KeyRepeat& repeat, const KeyEvent& event, std::uint32_t now_ms);
// The repeated presses due by now: at most one, so a stalled program does
// not type a burst of keys when it catches up.
std::optional<KeyEvent> key_repeat_due(KeyRepeat& repeat, std::uint32_t now_ms);
// When the next repeated press is due; nothing while no key repeats.
std::optional<std::uint32_t> key_repeat_next_due(const KeyRepeat& repeat);
