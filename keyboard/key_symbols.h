#pragma once
// The numbers the keyboard layer works with: SDL 1.2 key symbols (the values
// of SDLKey, repeated here so that the pure code needs no SDL header) and the
// layer's own key numbers for keys that have no character.

#include <cstdint>

// An SDL 1.2 key symbol, a value of SDLKey. A type of its own, so that a
// Windows virtual-key code (keyboard/windows_virtual_keys.h) or a key number
// cannot be passed for one. A key that types a printable character has that
// character for its symbol: KeySymbol{'['}.
enum class KeySymbol : int {};

// Symbols come in runs (the letters, the keypad, the function keys): the
// symbol `steps` after `first`, and how many steps lie between two symbols.
constexpr KeySymbol operator+(KeySymbol first, int steps) { return KeySymbol{static_cast<int>(first) + steps}; }
constexpr int operator-(KeySymbol later, KeySymbol earlier)
{
    return static_cast<int>(later) - static_cast<int>(earlier);
}

namespace key_symbol {
inline constexpr KeySymbol none{0};  // a character that arrives without a key
inline constexpr KeySymbol backspace{8};
inline constexpr KeySymbol tab{9};
inline constexpr KeySymbol enter{13};
inline constexpr KeySymbol pause{19};
inline constexpr KeySymbol escape{27};
inline constexpr KeySymbol space{32};
inline constexpr KeySymbol first_letter{'a'};
inline constexpr KeySymbol last_letter{'z'};
inline constexpr KeySymbol delete_key{127};
inline constexpr KeySymbol keypad_0{256};
inline constexpr KeySymbol keypad_9{265};
inline constexpr KeySymbol keypad_period{266};
inline constexpr KeySymbol keypad_divide{267};
inline constexpr KeySymbol keypad_multiply{268};
inline constexpr KeySymbol keypad_minus{269};
inline constexpr KeySymbol keypad_plus{270};
inline constexpr KeySymbol keypad_enter{271};
inline constexpr KeySymbol up{273};
inline constexpr KeySymbol down{274};
inline constexpr KeySymbol right{275};
inline constexpr KeySymbol left{276};
inline constexpr KeySymbol insert{277};
inline constexpr KeySymbol home{278};
inline constexpr KeySymbol end{279};
inline constexpr KeySymbol page_up{280};
inline constexpr KeySymbol page_down{281};
inline constexpr KeySymbol f1{282};
inline constexpr KeySymbol f10{291};
inline constexpr KeySymbol f11{292};
inline constexpr KeySymbol f12{293};
inline constexpr KeySymbol f15{296};
inline constexpr KeySymbol num_lock{300};
inline constexpr KeySymbol caps_lock{301};
inline constexpr KeySymbol scroll_lock{302};
inline constexpr KeySymbol right_shift{303};
inline constexpr KeySymbol left_shift{304};
inline constexpr KeySymbol right_ctrl{305};
inline constexpr KeySymbol left_ctrl{306};
inline constexpr KeySymbol right_alt{307};
inline constexpr KeySymbol left_alt{308};
inline constexpr KeySymbol left_super{311};  // the Windows keys
inline constexpr KeySymbol right_super{312};
inline constexpr KeySymbol print{316};
inline constexpr KeySymbol break_key{318};
inline constexpr KeySymbol menu{319};

// Families of symbols.
constexpr bool is_letter_symbol(KeySymbol symbol) { return symbol >= first_letter && symbol <= last_letter; }
constexpr bool is_keypad_symbol(KeySymbol symbol) { return symbol >= keypad_0 && symbol <= keypad_enter; }
constexpr bool is_keypad_digit(KeySymbol symbol) { return symbol >= keypad_0 && symbol <= keypad_9; }
constexpr bool is_printable_symbol(KeySymbol symbol) { return symbol >= KeySymbol{' '} && symbol <= KeySymbol{'~'}; }
constexpr bool is_alt_symbol(KeySymbol symbol) { return symbol == left_alt || symbol == right_alt; }

// Caps Lock and Num Lock events say different things on the two SDL builds
// (classic: down when the lock turns on, up when it turns off; on SDL2: down
// and up on every press), so their state comes from the X server instead.
constexpr bool is_lock_symbol(KeySymbol symbol) { return symbol == caps_lock || symbol == num_lock; }

// Control keys whose character is their own symbol, with or without Shift.
constexpr bool is_control_key_symbol(KeySymbol symbol)
{
    return symbol == backspace || symbol == tab || symbol == enter || symbol == escape;
}
}  // namespace key_symbol

// Key numbers: 0-255 a code page 437 character, 256-65535 an extended key
// (its BIOS code times 256), 100000 + symbol for a key without a character,
// 200000 + digit for a keypad key with Num Lock off.
namespace key_number {
inline constexpr std::uint32_t symbol_base = 100000;
inline constexpr std::uint32_t keypad_navigation_base = 200000;
inline constexpr std::uint32_t keypad_navigation_last = 200010;  // the keypad period
// Stands for key number 0 while that key is held.
inline constexpr std::uint32_t held_zero = 200013;
// A typed character that code page 437 lacks; held, never queued.
inline constexpr std::uint32_t unmapped_character_base = 0x40000000;

inline constexpr std::uint32_t of_symbol(KeySymbol symbol) { return symbol_base + static_cast<std::uint32_t>(symbol); }

inline constexpr std::uint32_t pause = of_symbol(key_symbol::pause);
inline constexpr std::uint32_t break_key = of_symbol(key_symbol::break_key);
inline constexpr std::uint32_t f15 = of_symbol(key_symbol::f15);
inline constexpr std::uint32_t num_lock = of_symbol(key_symbol::num_lock);
inline constexpr std::uint32_t caps_lock = of_symbol(key_symbol::caps_lock);
inline constexpr std::uint32_t scroll_lock = of_symbol(key_symbol::scroll_lock);
inline constexpr std::uint32_t right_shift = of_symbol(key_symbol::right_shift);
inline constexpr std::uint32_t left_shift = of_symbol(key_symbol::left_shift);
inline constexpr std::uint32_t right_ctrl = of_symbol(key_symbol::right_ctrl);
inline constexpr std::uint32_t left_ctrl = of_symbol(key_symbol::left_ctrl);
inline constexpr std::uint32_t right_alt = of_symbol(key_symbol::right_alt);
inline constexpr std::uint32_t left_alt = of_symbol(key_symbol::left_alt);
inline constexpr std::uint32_t keypad_first = of_symbol(key_symbol::keypad_0);
inline constexpr std::uint32_t keypad_last_digit_or_period = of_symbol(key_symbol::keypad_period);
inline constexpr std::uint32_t keypad_last = of_symbol(key_symbol::keypad_enter);
}  // namespace key_number

// BIOS extended codes of the keys that give no character.
namespace extended_code {
inline constexpr std::uint8_t home = 0x47;
inline constexpr std::uint8_t up = 0x48;
inline constexpr std::uint8_t page_up = 0x49;
inline constexpr std::uint8_t left = 0x4B;
inline constexpr std::uint8_t keypad_5 = 0x4C;
inline constexpr std::uint8_t right = 0x4D;
inline constexpr std::uint8_t end = 0x4F;
inline constexpr std::uint8_t down = 0x50;
inline constexpr std::uint8_t page_down = 0x51;
inline constexpr std::uint8_t insert = 0x52;
inline constexpr std::uint8_t delete_key = 0x53;
inline constexpr std::uint8_t f1 = 0x3B;
inline constexpr std::uint8_t f11 = 0x85;
inline constexpr std::uint8_t f12 = 0x86;
}  // namespace extended_code
