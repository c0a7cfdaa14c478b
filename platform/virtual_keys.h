#pragma once
// The Windows virtual-key codes the program asks the key-state query about:
// the global keys of the card, and the lock and modifier keys the keyboard
// layer reads at start-up and on every event pass. One home for all of them;
// the X11 query maps each to its keysyms.

namespace virtual_key {
inline constexpr int left = 0x25;            // 37
inline constexpr int up = 0x26;              // 38
inline constexpr int right = 0x27;           // 39
inline constexpr int down = 0x28;            // 40
inline constexpr int keypad_3 = 0x63;        // 99
inline constexpr int keypad_decimal = 0x6E;  // 110
inline constexpr int caps_lock = 0x14;       // 20
inline constexpr int num_lock = 0x90;        // 144
inline constexpr int scroll_lock = 0x91;     // 145
inline constexpr int left_shift = 0xA0;      // 160
inline constexpr int right_shift = 0xA1;     // 161
inline constexpr int left_ctrl = 0xA2;       // 162
inline constexpr int right_ctrl = 0xA3;      // 163
inline constexpr int left_alt = 0xA4;        // 164
inline constexpr int right_alt = 0xA5;       // 165
}  // namespace virtual_key
