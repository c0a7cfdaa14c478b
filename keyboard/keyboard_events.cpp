#include <algorithm>
#include <array>

#include "keyboard/key_symbols.h"
#include "keyboard/key_tables.h"
#include "keyboard/keyboard_layer.h"

using key_symbol::is_letter_symbol;
using key_symbol::is_keypad_symbol;
using key_symbol::is_keypad_digit;
using key_symbol::is_alt_symbol;
using key_symbol::is_lock_symbol;
using key_symbol::is_control_key_symbol;

namespace {

constexpr std::uint32_t delete_character = 127;
constexpr std::uint32_t first_control_letter = 1;   // Ctrl+A
constexpr std::uint32_t last_control_letter = 26;   // Ctrl+Z
constexpr std::uint32_t full_width_first = 0xFF01;
constexpr std::uint32_t full_width_last = 0xFF5E;
constexpr std::uint32_t full_width_offset = 0xFEE0;  // full-width form minus its ASCII character
constexpr std::uint32_t ideographic_space = 0x3000;

std::uint32_t letter_as_typed(const KeyboardLayer& layer, std::uint32_t lower_case_letter)
{
    const bool upper = keyboard_caps_lock_on(layer) != keyboard_shift_held(layer);
    return upper ? lower_case_letter - 32 : lower_case_letter;
}

// The key number of a typed character: its code page 437 code, or the
// number of a character that code page lacks (held, never queued).
std::uint32_t typed_character_number(std::uint32_t u)
{
    if (u <= delete_character) return u;
    if (const auto code = cp437_code_of(u)) return *code;
    if (u >= full_width_first && u <= full_width_last) return u - full_width_offset;
    if (u == ideographic_space) return ' ';
    return key_number::unmapped_character_base + u;
}

// The key numbers of the keys without a character that have an extended code.
struct SymbolNumber {
    KeySymbol symbol;
    std::uint32_t number;
};
constexpr std::array<SymbolNumber, 22> extended_keys = {{
    {key_symbol::f1 + 0, 0x3B00},       // F1
    {key_symbol::f1 + 1, 0x3C00},       // F2
    {key_symbol::f1 + 2, 0x3D00},       // F3
    {key_symbol::f1 + 3, 0x3E00},       // F4
    {key_symbol::f1 + 4, 0x3F00},       // F5
    {key_symbol::f1 + 5, 0x4000},       // F6
    {key_symbol::f1 + 6, 0x4100},       // F7
    {key_symbol::f1 + 7, 0x4200},       // F8
    {key_symbol::f1 + 8, 0x4300},       // F9
    {key_symbol::f10, 0x4400},          // F10
    {key_symbol::f11, 0x8500},          // F11
    {key_symbol::f12, 0x8600},          // F12
    {key_symbol::home, 0x4700},         // Home
    {key_symbol::up, 0x4800},           // Up
    {key_symbol::page_up, 0x4900},      // Page Up
    {key_symbol::left, 0x4B00},         // Left
    {key_symbol::right, 0x4D00},        // Right
    {key_symbol::end, 0x4F00},          // End
    {key_symbol::down, 0x5000},         // Down
    {key_symbol::page_down, 0x5100},    // Page Down
    {key_symbol::insert, 0x5200},       // Insert
    {key_symbol::delete_key, 0x5300},   // Delete
}};

std::optional<std::uint32_t> extended_key_number(KeySymbol symbol)
{
    for (const SymbolNumber& key : extended_keys) {
        if (key.symbol == symbol) return key.number;
    }
    return std::nullopt;
}

// The character keys that a reported control character stands for while Ctrl is held.
std::optional<std::uint32_t> control_pair_character(KeySymbol symbol, std::uint32_t u)
{
    struct Pair {
        std::uint32_t u;
        KeySymbol symbol;
        std::uint32_t character;
    };
    static constexpr std::array<Pair, 7> pairs = {{
        {10, key_symbol::enter, 13},    // Ctrl+Enter
        {27, key_symbol::escape, 27},   // Ctrl+Escape
        {32, key_symbol::space, 32},    // Ctrl+Space
        {30, KeySymbol{'6'}, '6'},      // Ctrl+6 (caret)
        {27, KeySymbol{'['}, '['},      // Ctrl+[
        {28, KeySymbol{'\\'}, '\\'},    // Ctrl+backslash
        {29, KeySymbol{']'}, ']'},      // Ctrl+]
    }};
    for (const Pair& pair : pairs) {
        if (pair.u == u && pair.symbol == symbol) return pair.character;
    }
    return std::nullopt;
}

void track_alt_code_press(KeyboardLayer& layer, KeySymbol symbol)
{
    AltCode& code = layer.alt_code;
    if (is_alt_symbol(symbol) && !keyboard_alt_held(layer)) {
        code = AltCode{AltCodeState::alt_pressed, 0};
        return;
    }
    if (code.state == AltCodeState::idle) return;
    if (is_keypad_digit(symbol)) {
        code.state = AltCodeState::digits_typed;
        code.number = code.number * 10 + static_cast<std::uint64_t>(symbol - key_symbol::keypad_0);
    } else if (!is_alt_symbol(symbol)) {
        code.state = AltCodeState::idle;
    }
}

// The character code completed by releasing Alt, if digits were typed.
std::optional<std::uint32_t> track_alt_code_release(KeyboardLayer& layer, KeySymbol symbol)
{
    AltCode& code = layer.alt_code;
    if (code.state == AltCodeState::idle || !is_alt_symbol(symbol)) return std::nullopt;
    const bool completed = code.state == AltCodeState::digits_typed;
    code.state = AltCodeState::idle;
    if (!completed) return std::nullopt;
    return static_cast<std::uint32_t>(code.number % 256);
}

void press_character(KeyboardLayer& layer, KeySymbol symbol, std::uint32_t u, KeyOrigin origin)
{
    if (is_keypad_symbol(symbol)) {
        key_down(layer, key_number::of_symbol(symbol), symbol);
        return;
    }
    if (keyboard_ctrl_held(layer)) {
        if (const auto character = control_pair_character(symbol, u)) {
            key_down(layer, *character, symbol);
            return;
        }
        if (u >= first_control_letter && u <= last_control_letter) {
            // The table's Ctrl column turns the letter back into its control code.
            key_down(layer, letter_as_typed(layer, u - first_control_letter + 'a'), symbol);
            return;
        }
    }
    const std::uint32_t number = typed_character_number(u);
    key_down(layer, number, symbol, origin);
    if (symbol == key_symbol::none) key_up(layer, number);
}

void press_symbol(KeyboardLayer& layer, KeySymbol symbol)
{
    if (is_keypad_digit(symbol) || symbol == key_symbol::keypad_period) {
        const auto digit = static_cast<std::uint32_t>(symbol - key_symbol::keypad_0);
        key_down(layer, key_number::keypad_navigation_base + digit, symbol);
        return;
    }
    if (is_keypad_symbol(symbol)) {
        key_down(layer, key_number::of_symbol(symbol), symbol);
        return;
    }
    if (const auto number = extended_key_number(symbol)) {
        key_down(layer, *number, symbol);
        return;
    }
    if (keyboard_ctrl_held(layer) &&
        ((symbol >= KeySymbol{' '} && symbol <= KeySymbol{'`'}) || is_control_key_symbol(symbol))) {
        key_down(layer, static_cast<std::uint32_t>(symbol), symbol);
        return;
    }
    if (is_letter_symbol(symbol)) {
        key_down(layer, letter_as_typed(layer, static_cast<std::uint32_t>(symbol)), symbol);
    } else if (symbol < KeySymbol{' '} || symbol > key_symbol::delete_key) {
        key_down(layer, key_number::of_symbol(symbol), symbol);
    }
    // Any other key of the main block without a character gives nothing and is not held.
}

void handle_press(KeyboardLayer& layer, const KeyEvent& event)
{
    const KeySymbol symbol = event.symbol;
    // Lock events carry nothing the layer uses, so they do not even end an
    // Alt code (xdotool presses Num Lock around the keypad keys it types).
    if (is_lock_symbol(symbol)) return;
    track_alt_code_press(layer, symbol);
    std::uint32_t u = key_event_character(layer, event);
    if (u == delete_character && symbol == key_symbol::backspace) u = static_cast<std::uint32_t>(key_symbol::backspace);
    if (u == delete_character && symbol == key_symbol::delete_key) u = 0;
    if (u != 0) {
        const KeyOrigin origin = key_press_is_altgr(layer, event) ? KeyOrigin::altgr_character : KeyOrigin::character;
        press_character(layer, symbol, u, origin);
    } else if (symbol != key_symbol::none) {
        press_symbol(layer, symbol);
    }
}

void release_first_from(KeyboardLayer& layer, KeySymbol symbol)
{
    const auto held = std::find_if(layer.held_keys.begin(), layer.held_keys.end(),
                                   [symbol](const HeldKey& key) { return key.source_symbol == symbol; });
    if (held != layer.held_keys.end()) key_up(layer, held->number);
}

void handle_release(KeyboardLayer& layer, const KeyEvent& event)
{
    const KeySymbol symbol = event.symbol;
    const auto completed = track_alt_code_release(layer, symbol);
    if (symbol != key_symbol::none && !is_lock_symbol(symbol)) release_first_from(layer, symbol);
    if (completed) {
        // Alt is up by now, so the code types as a plain character.
        key_down(layer, *completed);
        key_up(layer, *completed);
    }
}

}  // namespace

void keyboard_handle_event(KeyboardLayer& layer, const KeyEvent& event)
{
    if (event.pressed) {
        handle_press(layer, event);
    } else {
        handle_release(layer, event);
    }
}
