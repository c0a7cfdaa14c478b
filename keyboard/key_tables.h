#pragma once
// The data behind the key codes: the translation table from key numbers and
// held modifiers to BIOS-style (character, scan code) pairs, and the
// characters of code page 437 as the screen font shows them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// Rows: 0-255 characters, 256 + code extended BIOS codes, 512-527 the keypad
// (0-9, period, slash, asterisk, minus, plus, Enter).
inline constexpr std::size_t key_table_extended_first = 256;
inline constexpr std::size_t key_table_keypad_first = 512;
inline constexpr std::size_t key_table_row_count = 528;

// The eight modifier states of a row; states 5 and 6 are always 0.
enum KeyModifierState : std::uint8_t {
    KeyStateNone = 0,
    KeyStateShift = 1,
    KeyStateCtrl = 2,
    KeyStateAlt = 3,
    KeyStateKeypad = 4,
    KeyStateKeypadShift = 7,
};

// A value below 256 is a character, 256 or more is 256 times an extended
// code, 0 means the combination gives nothing.
struct KeyTranslationRow {
    std::uint8_t scan_code = 0;
    std::array<std::uint16_t, 8> values{};
};

using KeyTranslationTable = std::array<KeyTranslationRow, key_table_row_count>;

extern const KeyTranslationTable key_translation_table;

// The Unicode value the font shows for each code: graphic symbols for 1-31
// and 127, a space for 0 and 255.
extern const std::array<std::uint16_t, 256> cp437_unicode;

// The first code page 437 code that shows Unicode value u, if any.
std::optional<std::uint8_t> cp437_code_of(std::uint32_t u);
