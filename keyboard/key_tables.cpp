#include "keyboard/key_tables.h"

#include <algorithm>

namespace {

// An extended code as a table value: 256 times the code.
constexpr std::uint16_t X(unsigned code) { return static_cast<std::uint16_t>(code * 256); }

constexpr std::size_t keypad_row(std::size_t index) { return key_table_keypad_first + index; }
constexpr std::size_t extended_row(std::size_t code) { return key_table_extended_first + code; }

struct KeyRowEntry {
    std::size_t row;
    KeyTranslationRow values;
};

// The IBM PC BIOS keyboard values of every key a US keyboard can type.
// Character rows give the character itself with and without Shift: the key
// number already is the character as typed (Shift and Caps Lock applied), so
// Shift must not change it again. Columns: scan code, then the values for
// none, Shift, Ctrl, Alt, keypad, -, -, keypad with Shift.
constexpr KeyRowEntry key_rows[] = {
    // Control keys that have a character of their own.
    {8, {0x0E, {8, 8, 127, X(14), 0, 0, 0, 0}}},            // Backspace
    {9, {0x0F, {9, X(15), X(148), 0, 0, 0, 0, 0}}},         // Tab
    {13, {0x1C, {13, 13, 10, 0, 0, 0, 0, 0}}},              // Enter (Alt+Enter never gets here)
    {27, {0x01, {27, 27, 27, 0, 0, 0, 0, 0}}},              // Escape
    {' ', {0x39, {' ', ' ', ' ', 0, 0, 0, 0, 0}}},          // Space
    // The digit row, unshifted and shifted.
    {'1', {0x02, {'1', '1', 0, X(120), 0, 0, 0, 0}}},       // 1
    {'!', {0x02, {'!', '!', 0, X(120), 0, 0, 0, 0}}},       // ! over 1
    {'2', {0x03, {'2', '2', X(3), X(121), 0, 0, 0, 0}}},    // 2
    {'@', {0x03, {'@', '@', X(3), X(121), 0, 0, 0, 0}}},    // @ over 2
    {'3', {0x04, {'3', '3', 0, X(122), 0, 0, 0, 0}}},       // 3
    {'#', {0x04, {'#', '#', 0, X(122), 0, 0, 0, 0}}},       // # over 3
    {'4', {0x05, {'4', '4', 0, X(123), 0, 0, 0, 0}}},       // 4
    {'$', {0x05, {'$', '$', 0, X(123), 0, 0, 0, 0}}},       // $ over 4
    {'5', {0x06, {'5', '5', 0, X(124), 0, 0, 0, 0}}},       // 5
    {'%', {0x06, {'%', '%', 0, X(124), 0, 0, 0, 0}}},       // % over 5
    {'6', {0x07, {'6', '6', 30, X(125), 0, 0, 0, 0}}},      // 6
    {'^', {0x07, {'^', '^', 30, X(125), 0, 0, 0, 0}}},      // ^ over 6
    {'7', {0x08, {'7', '7', 0, X(126), 0, 0, 0, 0}}},       // 7
    {'&', {0x08, {'&', '&', 0, X(126), 0, 0, 0, 0}}},       // & over 7
    {'8', {0x09, {'8', '8', 0, X(127), 0, 0, 0, 0}}},       // 8
    {'*', {0x09, {'*', '*', 0, X(127), 0, 0, 0, 0}}},       // * over 8
    {'9', {0x0A, {'9', '9', 0, X(128), 0, 0, 0, 0}}},       // 9
    {'(', {0x0A, {'(', '(', 0, X(128), 0, 0, 0, 0}}},       // ( over 9
    {'0', {0x0B, {'0', '0', 0, X(129), 0, 0, 0, 0}}},       // 0
    {')', {0x0B, {')', ')', 0, X(129), 0, 0, 0, 0}}},       // ) over 0
    // Punctuation, unshifted and shifted.
    {'-', {0x0C, {'-', '-', 31, X(130), 0, 0, 0, 0}}},      // minus
    {'_', {0x0C, {'_', '_', 31, X(130), 0, 0, 0, 0}}},      // underscore
    {'=', {0x0D, {'=', '=', 0, X(131), 0, 0, 0, 0}}},       // equals
    {'+', {0x0D, {'+', '+', 0, X(131), 0, 0, 0, 0}}},       // plus
    {'[', {0x1A, {'[', '[', 27, X(26), 0, 0, 0, 0}}},       // left bracket
    {'{', {0x1A, {'{', '{', 27, X(26), 0, 0, 0, 0}}},       // left brace
    {']', {0x1B, {']', ']', 29, X(27), 0, 0, 0, 0}}},       // right bracket
    {'}', {0x1B, {'}', '}', 29, X(27), 0, 0, 0, 0}}},       // right brace
    {'\\', {0x2B, {'\\', '\\', 28, X(43), 0, 0, 0, 0}}},    // backslash
    {'|', {0x2B, {'|', '|', 28, X(43), 0, 0, 0, 0}}},       // vertical bar
    {';', {0x27, {';', ';', 0, X(39), 0, 0, 0, 0}}},        // semicolon
    {':', {0x27, {':', ':', 0, X(39), 0, 0, 0, 0}}},        // colon
    {'\'', {0x28, {'\'', '\'', 0, X(40), 0, 0, 0, 0}}},     // apostrophe
    {'"', {0x28, {'"', '"', 0, X(40), 0, 0, 0, 0}}},        // double quote
    {'`', {0x29, {'`', '`', 0, X(41), 0, 0, 0, 0}}},        // grave accent
    {'~', {0x29, {'~', '~', 0, X(41), 0, 0, 0, 0}}},        // tilde
    {',', {0x33, {',', ',', 0, X(51), 0, 0, 0, 0}}},        // comma
    {'<', {0x33, {'<', '<', 0, X(51), 0, 0, 0, 0}}},        // less-than
    {'.', {0x34, {'.', '.', 0, X(52), 0, 0, 0, 0}}},        // full stop
    {'>', {0x34, {'>', '>', 0, X(52), 0, 0, 0, 0}}},        // greater-than
    {'/', {0x35, {'/', '/', 0, X(53), 0, 0, 0, 0}}},        // slash
    {'?', {0x35, {'?', '?', 0, X(53), 0, 0, 0, 0}}},        // question mark
    // Letters: the letter as typed, Ctrl 1-26, Alt the scan code.
    {'a', {0x1E, {'a', 'a', 1, X(0x1E), 0, 0, 0, 0}}},      // a
    {'b', {0x30, {'b', 'b', 2, X(0x30), 0, 0, 0, 0}}},      // b
    {'c', {0x2E, {'c', 'c', 3, X(0x2E), 0, 0, 0, 0}}},      // c
    {'d', {0x20, {'d', 'd', 4, X(0x20), 0, 0, 0, 0}}},      // d
    {'e', {0x12, {'e', 'e', 5, X(0x12), 0, 0, 0, 0}}},      // e
    {'f', {0x21, {'f', 'f', 6, X(0x21), 0, 0, 0, 0}}},      // f
    {'g', {0x22, {'g', 'g', 7, X(0x22), 0, 0, 0, 0}}},      // g
    {'h', {0x23, {'h', 'h', 8, X(0x23), 0, 0, 0, 0}}},      // h
    {'i', {0x17, {'i', 'i', 9, X(0x17), 0, 0, 0, 0}}},      // i
    {'j', {0x24, {'j', 'j', 10, X(0x24), 0, 0, 0, 0}}},     // j
    {'k', {0x25, {'k', 'k', 11, X(0x25), 0, 0, 0, 0}}},     // k
    {'l', {0x26, {'l', 'l', 12, X(0x26), 0, 0, 0, 0}}},     // l
    {'m', {0x32, {'m', 'm', 13, X(0x32), 0, 0, 0, 0}}},     // m
    {'n', {0x31, {'n', 'n', 14, X(0x31), 0, 0, 0, 0}}},     // n
    {'o', {0x18, {'o', 'o', 15, X(0x18), 0, 0, 0, 0}}},     // o
    {'p', {0x19, {'p', 'p', 16, X(0x19), 0, 0, 0, 0}}},     // p
    {'q', {0x10, {'q', 'q', 17, X(0x10), 0, 0, 0, 0}}},     // q
    {'r', {0x13, {'r', 'r', 18, X(0x13), 0, 0, 0, 0}}},     // r
    {'s', {0x1F, {'s', 's', 19, X(0x1F), 0, 0, 0, 0}}},     // s
    {'t', {0x14, {'t', 't', 20, X(0x14), 0, 0, 0, 0}}},     // t
    {'u', {0x16, {'u', 'u', 21, X(0x16), 0, 0, 0, 0}}},     // u
    {'v', {0x2F, {'v', 'v', 22, X(0x2F), 0, 0, 0, 0}}},     // v
    {'w', {0x11, {'w', 'w', 23, X(0x11), 0, 0, 0, 0}}},     // w
    {'x', {0x2D, {'x', 'x', 24, X(0x2D), 0, 0, 0, 0}}},     // x
    {'y', {0x15, {'y', 'y', 25, X(0x15), 0, 0, 0, 0}}},     // y
    {'z', {0x2C, {'z', 'z', 26, X(0x2C), 0, 0, 0, 0}}},     // z
    {'A', {0x1E, {'A', 'A', 1, X(0x1E), 0, 0, 0, 0}}},      // A
    {'B', {0x30, {'B', 'B', 2, X(0x30), 0, 0, 0, 0}}},      // B
    {'C', {0x2E, {'C', 'C', 3, X(0x2E), 0, 0, 0, 0}}},      // C
    {'D', {0x20, {'D', 'D', 4, X(0x20), 0, 0, 0, 0}}},      // D
    {'E', {0x12, {'E', 'E', 5, X(0x12), 0, 0, 0, 0}}},      // E
    {'F', {0x21, {'F', 'F', 6, X(0x21), 0, 0, 0, 0}}},      // F
    {'G', {0x22, {'G', 'G', 7, X(0x22), 0, 0, 0, 0}}},      // G
    {'H', {0x23, {'H', 'H', 8, X(0x23), 0, 0, 0, 0}}},      // H
    {'I', {0x17, {'I', 'I', 9, X(0x17), 0, 0, 0, 0}}},      // I
    {'J', {0x24, {'J', 'J', 10, X(0x24), 0, 0, 0, 0}}},     // J
    {'K', {0x25, {'K', 'K', 11, X(0x25), 0, 0, 0, 0}}},     // K
    {'L', {0x26, {'L', 'L', 12, X(0x26), 0, 0, 0, 0}}},     // L
    {'M', {0x32, {'M', 'M', 13, X(0x32), 0, 0, 0, 0}}},     // M
    {'N', {0x31, {'N', 'N', 14, X(0x31), 0, 0, 0, 0}}},     // N
    {'O', {0x18, {'O', 'O', 15, X(0x18), 0, 0, 0, 0}}},     // O
    {'P', {0x19, {'P', 'P', 16, X(0x19), 0, 0, 0, 0}}},     // P
    {'Q', {0x10, {'Q', 'Q', 17, X(0x10), 0, 0, 0, 0}}},     // Q
    {'R', {0x13, {'R', 'R', 18, X(0x13), 0, 0, 0, 0}}},     // R
    {'S', {0x1F, {'S', 'S', 19, X(0x1F), 0, 0, 0, 0}}},     // S
    {'T', {0x14, {'T', 'T', 20, X(0x14), 0, 0, 0, 0}}},     // T
    {'U', {0x16, {'U', 'U', 21, X(0x16), 0, 0, 0, 0}}},     // U
    {'V', {0x2F, {'V', 'V', 22, X(0x2F), 0, 0, 0, 0}}},     // V
    {'W', {0x11, {'W', 'W', 23, X(0x11), 0, 0, 0, 0}}},     // W
    {'X', {0x2D, {'X', 'X', 24, X(0x2D), 0, 0, 0, 0}}},     // X
    {'Y', {0x15, {'Y', 'Y', 25, X(0x15), 0, 0, 0, 0}}},     // Y
    {'Z', {0x2C, {'Z', 'Z', 26, X(0x2C), 0, 0, 0, 0}}},     // Z
    // Function keys: row 256 + code.
    {extended_row(0x3B), {0x3B, {X(59), X(84), X(94), X(104), 0, 0, 0, 0}}},    // F1
    {extended_row(0x3C), {0x3C, {X(60), X(85), X(95), X(105), 0, 0, 0, 0}}},    // F2
    {extended_row(0x3D), {0x3D, {X(61), X(86), X(96), X(106), 0, 0, 0, 0}}},    // F3
    {extended_row(0x3E), {0x3E, {X(62), X(87), X(97), X(107), 0, 0, 0, 0}}},    // F4
    {extended_row(0x3F), {0x3F, {X(63), X(88), X(98), X(108), 0, 0, 0, 0}}},    // F5
    {extended_row(0x40), {0x40, {X(64), X(89), X(99), X(109), 0, 0, 0, 0}}},    // F6
    {extended_row(0x41), {0x41, {X(65), X(90), X(100), X(110), 0, 0, 0, 0}}},   // F7
    {extended_row(0x42), {0x42, {X(66), X(91), X(101), X(111), 0, 0, 0, 0}}},   // F8
    {extended_row(0x43), {0x43, {X(67), X(92), X(102), X(112), 0, 0, 0, 0}}},   // F9
    {extended_row(0x44), {0x44, {X(68), X(93), X(103), X(113), 0, 0, 0, 0}}},   // F10
    {extended_row(0x85), {0x85, {X(133), X(135), X(137), X(139), 0, 0, 0, 0}}}, // F11
    {extended_row(0x86), {0x86, {X(134), X(136), X(138), X(140), 0, 0, 0, 0}}}, // F12
    // Navigation keys: row 256 + code.
    {extended_row(0x47), {0x47, {X(71), X(71), X(119), X(151), 0, 0, 0, 0}}},   // Home
    {extended_row(0x48), {0x48, {X(72), X(72), X(141), X(152), 0, 0, 0, 0}}},   // Up
    {extended_row(0x49), {0x49, {X(73), X(73), X(132), X(153), 0, 0, 0, 0}}},   // Page Up
    {extended_row(0x4B), {0x4B, {X(75), X(75), X(115), X(155), 0, 0, 0, 0}}},   // Left
    {extended_row(0x4D), {0x4D, {X(77), X(77), X(116), X(157), 0, 0, 0, 0}}},   // Right
    {extended_row(0x4F), {0x4F, {X(79), X(79), X(117), X(159), 0, 0, 0, 0}}},   // End
    {extended_row(0x50), {0x50, {X(80), X(80), X(145), X(160), 0, 0, 0, 0}}},   // Down
    {extended_row(0x51), {0x51, {X(81), X(81), X(118), X(161), 0, 0, 0, 0}}},   // Page Down
    {extended_row(0x52), {0x52, {X(82), X(82), X(146), X(162), 0, 0, 0, 0}}},   // Insert
    {extended_row(0x53), {0x53, {X(83), X(83), X(147), X(163), 0, 0, 0, 0}}},   // Delete
    // Keypad: without the keypad flag (Num Lock off) the navigation code and
    // with Shift the digit; with the flag (Num Lock on) the reverse.
    {keypad_row(0), {0x52, {X(82), '0', X(146), 0, '0', 0, 0, X(82)}}},          // keypad 0 / Insert
    {keypad_row(1), {0x4F, {X(79), '1', X(117), 0, '1', 0, 0, X(79)}}},          // keypad 1 / End
    {keypad_row(2), {0x50, {X(80), '2', X(145), 0, '2', 0, 0, X(80)}}},          // keypad 2 / Down
    {keypad_row(3), {0x51, {X(81), '3', X(118), 0, '3', 0, 0, X(81)}}},          // keypad 3 / Page Down
    {keypad_row(4), {0x4B, {X(75), '4', X(115), 0, '4', 0, 0, X(75)}}},          // keypad 4 / Left
    {keypad_row(5), {0x4C, {X(76), '5', X(143), 0, '5', 0, 0, X(76)}}},          // keypad 5
    {keypad_row(6), {0x4D, {X(77), '6', X(116), 0, '6', 0, 0, X(77)}}},          // keypad 6 / Right
    {keypad_row(7), {0x47, {X(71), '7', X(119), 0, '7', 0, 0, X(71)}}},          // keypad 7 / Home
    {keypad_row(8), {0x48, {X(72), '8', X(141), 0, '8', 0, 0, X(72)}}},          // keypad 8 / Up
    {keypad_row(9), {0x49, {X(73), '9', X(132), 0, '9', 0, 0, X(73)}}},          // keypad 9 / Page Up
    {keypad_row(10), {0x53, {X(83), '.', X(147), 0, '.', 0, 0, X(83)}}},         // keypad period / Delete
    {keypad_row(11), {0x35, {'/', '/', X(149), X(164), 0, 0, 0, 0}}},            // keypad slash
    {keypad_row(12), {0x37, {'*', '*', X(150), X(55), 0, 0, 0, 0}}},             // keypad asterisk
    {keypad_row(13), {0x4A, {'-', '-', X(142), X(74), 0, 0, 0, 0}}},             // keypad minus
    {keypad_row(14), {0x4E, {'+', '+', X(144), X(78), 0, 0, 0, 0}}},             // keypad plus
    {keypad_row(15), {0x1C, {13, 13, 10, X(166), 0, 0, 0, 0}}},                  // keypad Enter
};

// 5 control keys, 20 digit-row characters, 22 punctuation characters,
// 52 letters, 12 function keys, 10 navigation keys, 16 keypad keys.
static_assert(std::size(key_rows) == 5 + 20 + 22 + 52 + 12 + 10 + 16);

constexpr bool rows_are_distinct_and_in_range()
{
    for (std::size_t i = 0; i < std::size(key_rows); ++i) {
        if (key_rows[i].row >= key_table_row_count) return false;
        for (std::size_t j = i + 1; j < std::size(key_rows); ++j) {
            if (key_rows[i].row == key_rows[j].row) return false;
        }
    }
    return true;
}
static_assert(rows_are_distinct_and_in_range());

constexpr KeyTranslationTable build_key_table()
{
    KeyTranslationTable table{};
    for (const KeyRowEntry& entry : key_rows) table[entry.row] = entry.values;
    return table;
}

// The code page 437 characters above 127, as Unicode, eight to a line.
constexpr std::array<std::uint16_t, 128> cp437_upper_half = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80-87: Ç ü é â ä à å ç
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88-8F: ê ë è ï î ì Ä Å
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90-97: É æ Æ ô ö ò û ù
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98-9F: ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0-A7: á í ó ú ñ Ñ ª º
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8-AF: ¿ ⌐ ¬ ½ ¼ ¡ « »
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0-B7: ░ ▒ ▓ │ ┤ ╡ ╢ ╖
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8-BF: ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0-C7: └ ┴ ┬ ├ ─ ┼ ╞ ╟
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8-CF: ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0-D7: ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8-DF: ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0-E7: α ß Γ π Σ σ µ τ
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8-EF: Φ Θ Ω δ ∞ φ ε ∩
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0-F7: ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x0020,  // F8-FF: ° ∙ · √ ⁿ ² ■ (space)
};

// The graphic symbols the font shows for the control codes 1-31 (0 is a space).
constexpr std::array<std::uint16_t, 32> cp437_control_symbols = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00-07: (space) ☺ ☻ ♥ ♦ ♣ ♠ •
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08-0F: ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10-17: ► ◄ ↕ ‼ ¶ § ▬ ↨
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18-1F: ↑ ↓ → ← ∟ ↔ ▲ ▼
};
constexpr std::uint16_t cp437_house = 0x2302;  // 7F: ⌂

constexpr std::array<std::uint16_t, 256> build_cp437_unicode()
{
    std::array<std::uint16_t, 256> table{};
    for (std::size_t code = 0; code < 32; ++code) table[code] = cp437_control_symbols[code];
    for (std::size_t code = 32; code < 127; ++code) table[code] = static_cast<std::uint16_t>(code);
    table[127] = cp437_house;
    for (std::size_t code = 128; code < 256; ++code) table[code] = cp437_upper_half[code - 128];
    return table;
}

}  // namespace

const KeyTranslationTable key_translation_table = build_key_table();

const std::array<std::uint16_t, 256> cp437_unicode = build_cp437_unicode();

std::optional<std::uint8_t> cp437_code_of(std::uint32_t u)
{
    const auto found = std::find(cp437_unicode.begin(), cp437_unicode.end(), u);
    if (found == cp437_unicode.end()) return std::nullopt;
    return static_cast<std::uint8_t>(found - cp437_unicode.begin());
}
