#pragma once
// The keyboard layer: turns key events of the window (SDL 1.2 symbols and
// Unicode values) into key numbers and then BIOS-style key codes in the key
// queue; gives Break, Pause, Alt+Enter and Alt+keypad codes their effect.
// Runs on the main thread only.

#include <atomic>
#include <cstdint>
#include <functional>

#include "keyboard/key_symbols.h"
#include "keyboard/windows_virtual_keys.h"

struct KeyQueue;

// One key event as the event pump sees it, with SDL 1.2's numbering.
struct KeyEvent {
    bool pressed = true;
    KeySymbol symbol = key_symbol::none;  // none for a character without a key
    std::uint16_t unicode = 0;            // translated character, 0 for none
    unsigned modifiers = 0;               // SDLMod bits; unused: the two SDL builds disagree on them
};

struct KeyboardLayer;  // defined in keyboard_layer.h

void keyboard_handle_event(KeyboardLayer& layer, const KeyEvent& event);
// Lock synchronisation of each event pass: the lock states the X server reports.
void keyboard_sync_locks(KeyboardLayer& layer, bool caps_lock_on, bool num_lock_on);
// Start-up: enters the locks and modifiers that are already down.
void keyboard_initial_state(KeyboardLayer& layer, const std::function<std::int16_t(VirtualKey)>& get_key_state);
