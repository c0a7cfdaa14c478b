#pragma once
// Key messages of the window turned into what the keyboard layer takes: key
// events with the key symbols and characters the Linux builds deliver for
// the same keys, and, for the keys the window handles itself, key numbers.
// Ctrl+Break and Pause become their key numbers without a character (Ctrl
// would make Ctrl+Break's character a Ctrl+C), the media keys theirs, the
// volume keys are left to the system, and a dead key and the key after it
// become the characters of the dead-key table.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "keyboard/keyboard.h"

struct KeyAction {
    enum class Kind { event, number_down, number_up };
    Kind kind = Kind::event;
    KeyEvent event;            // Kind::event
    std::uint32_t number = 0;  // the other kinds
};

class KeyMessages {
public:
    // A key-down or key-up message (WM_KEYDOWN, WM_SYSKEYDOWN, WM_KEYUP,
    // WM_SYSKEYUP) just taken from the queue; it takes the character
    // messages that translating it posts as well. The system's own repeats of
    // a held key are dropped: the program repeats keys itself.
    std::vector<KeyAction> take(const MSG& message);
    // A character that came without a key (an input method, a pasted text).
    std::vector<KeyAction> take_character(const MSG& message);

private:
    std::vector<KeyAction> compose_after_dead_key(const std::vector<wchar_t>& typed);

    // The accent of a dead key typed last, waiting for the next key.
    std::optional<wchar_t> dead_key_;
};

bool is_key_message(UINT message);
bool is_character_message(UINT message);
