/*
 * Turns a key number and the keys held at that moment into the (character, scan code) pair to be
 * queued. key_code_of sorts the number into a range, which gives a row of key_translation_table;
 * the held modifiers choose the column, and slot_of_value decodes the value found there. Nothing
 * here changes the layer, so the caller must have entered the modifiers as held beforehand.
 */
#include "keyboard/key_symbols.h"
#include "keyboard/key_tables.h"
#include "keyboard/keyboard_layer.h"

namespace {

constexpr std::uint32_t last_character = 255;
constexpr std::uint32_t last_extended = 0xFFFF;

// Left Ctrl with Right Alt is how Windows reports AltGr; a character typed
// that way is the character itself, not an Alt or Ctrl combination.
bool windows_altgr_held(const KeyboardLayer& layer)
{
    return keyboard_holds(layer, key_number::left_ctrl) && keyboard_holds(layer, key_number::right_alt) &&
           !keyboard_holds(layer, key_number::left_alt) && !keyboard_holds(layer, key_number::right_ctrl);
}

// The later test wins: Alt over Ctrl over Shift.
KeyModifierState character_state(const KeyboardLayer& layer, KeyOrigin origin)
{
    if (origin == KeyOrigin::altgr_character) return KeyStateNone;
    if (origin == KeyOrigin::character && windows_altgr_held(layer)) return KeyStateNone;
    KeyModifierState state = KeyStateNone;
    if (keyboard_shift_held(layer)) state = KeyStateShift;
    if (keyboard_ctrl_held(layer)) state = KeyStateCtrl;
    if (keyboard_alt_held(layer)) state = KeyStateAlt;
    return state;
}

// Ctrl and Alt are tested last, so they override the keypad columns as well as Shift. With
// keypad_flag set, Shift gives column 7 and no modifier gives 4; with Ctrl held too, the column is
// 2.
KeyModifierState extended_state(const KeyboardLayer& layer, bool keypad_flag)
{
    const bool shift = keyboard_shift_held(layer);
    KeyModifierState state = KeyStateNone;
    if (shift) state = KeyStateShift;
    if (keypad_flag) state = shift ? KeyStateKeypadShift : KeyStateKeypad;
    if (keyboard_ctrl_held(layer)) state = KeyStateCtrl;
    if (keyboard_alt_held(layer)) state = KeyStateAlt;
    return state;
}

// A value of 7680 (0x1E00) gives character 0 and scan code 30, and the row's own scan code is
// ignored; 97 gives 'a' with the row's scan code.
std::optional<KeySlot> slot_of_value(std::uint16_t value, std::uint8_t scan_code)
{
    if (value == 0) return std::nullopt;
    if (value >= 256) return KeySlot{0, static_cast<std::uint8_t>(value / 256)};
    return KeySlot{static_cast<std::uint8_t>(value), scan_code};
}

std::optional<KeySlot> character_code(const KeyboardLayer& layer, std::uint32_t character, KeyOrigin origin)
{
    const KeyTranslationRow& row = key_translation_table[character];
    // A character no key of the table types passes through as it is.
    if (row.scan_code == 0) return KeySlot{static_cast<std::uint8_t>(character), 0};
    return slot_of_value(row.values[character_state(layer, origin)], row.scan_code);
}

std::optional<KeySlot> extended_row_code(const KeyboardLayer& layer, std::size_t row_index, bool keypad_flag,
                                     std::uint8_t own_code)
{
    const KeyTranslationRow& row = key_translation_table[row_index];
    // An extended key the table does not know is queued with its own code.
    if (row.values[KeyStateNone] == 0) return KeySlot{0, own_code};
    return slot_of_value(row.values[extended_state(layer, keypad_flag)], row.scan_code);
}

}  // namespace

std::optional<KeySlot> key_code_of(const KeyboardLayer& layer, std::uint32_t number, KeyOrigin origin)
{
    if (number <= last_character) return character_code(layer, number, origin);
    if (number >= key_number::keypad_first && number <= key_number::keypad_last) {
        const std::size_t index = number - key_number::keypad_first;
        const bool keypad_flag = number <= key_number::keypad_last_digit_or_period;
        return extended_row_code(layer, key_table_keypad_first + index, keypad_flag, 0);
    }
    // The navigation numbers share the keypad rows but leave keypad_flag false, so the same key
    // takes column 0 instead of column 4 when no modifier is held.
    if (number >= key_number::keypad_navigation_base && number <= key_number::keypad_navigation_last) {
        const std::size_t index = number - key_number::keypad_navigation_base;
        return extended_row_code(layer, key_table_keypad_first + index, false, 0);
    }
    if (number <= last_extended) {
        // The code is the high byte: 0x4700 gives 0x47 (71), hence row 256 + 71 = 327. The low
        // byte plays no part.
        const auto code = static_cast<std::uint8_t>(number / 256);
        return extended_row_code(layer, key_table_extended_first + code, false, code);
    }
    return std::nullopt;
}
