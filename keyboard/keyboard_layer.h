#pragma once
// The keyboard layer's state and its key-number level: which keys are held,
// the Alt+keypad character code being typed, and key_down/key_up, which give
// Break, Pause and Alt+Enter their effect and queue the key code of every
// other key. All of it belongs to the main thread; only the key queue, what
// Break and Pause do to the program and the full-screen counter are shared.

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "keyboard/key_queue.h"
#include "keyboard/keyboard.h"

class ProgramKeys;

struct HeldKey {
    std::uint32_t number = 0;
    KeySymbol source_symbol = key_symbol::none;  // the SDL symbol of the event that added it, if any
};

enum class AltCodeState : std::uint8_t { idle, alt_pressed, digits_typed };

// Alt held while keypad digits are typed: the digits make a character code
// that is typed when Alt is released.
struct AltCode {
    AltCodeState state = AltCodeState::idle;
    // Wraps modulo 2^64 on absurdly long codes, which keeps the low byte exact.
    std::uint64_t number = 0;
};

struct KeyboardLayer {
    // One entry per key that is down; a lock key counts as held while its lock is on.
    std::vector<HeldKey> held_keys;
    AltCode alt_code;
    KeyQueue* queue = nullptr;
    ProgramKeys* program_keys = nullptr;
    // Raised by Alt+Enter; the presentation lowers it as it switches modes.
    std::atomic<int>* full_screen_requests = nullptr;
};

KeyboardLayer make_keyboard_layer(KeyQueue& queue, ProgramKeys& program_keys, std::atomic<int>& full_screen_requests);

// Where the key number of a press came from: a key symbol alone, a typed
// character, or a character typed through AltGr (which then must not count
// as Alt).
enum class KeyOrigin : std::uint8_t { symbol, character, altgr_character };

void key_down(KeyboardLayer& layer, std::uint32_t number, KeySymbol source_symbol = key_symbol::none,
              KeyOrigin origin = KeyOrigin::symbol);
void key_up(KeyboardLayer& layer, std::uint32_t number);
// Enters a key as held without any of key_down's effects (start-up state).
void key_hold(KeyboardLayer& layer, std::uint32_t number, KeySymbol source_symbol);

bool keyboard_holds(const KeyboardLayer& layer, std::uint32_t number);
bool keyboard_shift_held(const KeyboardLayer& layer);
bool keyboard_ctrl_held(const KeyboardLayer& layer);
bool keyboard_alt_held(const KeyboardLayer& layer);
bool keyboard_caps_lock_on(const KeyboardLayer& layer);
bool keyboard_num_lock_on(const KeyboardLayer& layer);

// The (character, scan code) pair that key number `number` queues with the
// modifiers held now, or nothing when the combination gives no key code.
std::optional<KeySlot> key_code_of(const KeyboardLayer& layer, std::uint32_t number, KeyOrigin origin);

// The character one key event stands for, as the press rules expect it (they
// follow what a Windows US keyboard reports). Worked out from the symbol and
// the held modifiers wherever the two SDL builds report different characters
// (Ctrl combinations, Shift+Tab, the keypad); otherwise the reported one.
// 0 for none.
std::uint32_t key_event_character(const KeyboardLayer& layer, const KeyEvent& event);

// Whether a character press counts as typed through AltGr.
bool key_press_is_altgr(const KeyboardLayer& layer, const KeyEvent& event);

// The window lost the input focus: the releases of keys held now will go to
// another window, so every held key except the locks is released here. Both
// SDL builds then agree (the one on SDL2 sends such releases itself, the
// classic one never does), and no Ctrl or Alt stays stuck after Alt+Tab.
void keyboard_focus_lost(KeyboardLayer& layer);
