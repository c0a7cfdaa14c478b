#pragma once
// The Windows virtual-key codes the program knows: the global keys of the
// card and the lock and modifier keys that the keyboard layer asks the
// key-state query about (the X11 query maps those to their keysyms), and
// the keys of a US keyboard whose messages the Windows window turns into
// key symbols. One home for all of them, so no pure file needs windows.h.

namespace virtual_key {
// Control and editing keys.
inline constexpr int cancel = 0x03;     // Ctrl+Break
inline constexpr int backspace = 0x08;
inline constexpr int tab = 0x09;
inline constexpr int clear = 0x0C;      // keypad 5 with Num Lock off
inline constexpr int enter = 0x0D;      // extended: the keypad's Enter
inline constexpr int shift = 0x10;      // either Shift; the scan code tells which
inline constexpr int control = 0x11;    // extended: Right Ctrl
inline constexpr int alt = 0x12;        // VK_MENU; extended: Right Alt
inline constexpr int pause = 0x13;
inline constexpr int caps_lock = 0x14;  // 20
inline constexpr int escape = 0x1B;
inline constexpr int space = 0x20;

// The navigation block; without the extended flag they come from the keypad
// with Num Lock off.
inline constexpr int page_up = 0x21;  // VK_PRIOR
inline constexpr int page_down = 0x22;  // VK_NEXT
inline constexpr int end = 0x23;
inline constexpr int home = 0x24;
inline constexpr int left = 0x25;     // 37
inline constexpr int up = 0x26;       // 38
inline constexpr int right = 0x27;    // 39
inline constexpr int down = 0x28;     // 40
inline constexpr int print_screen = 0x2C;  // VK_SNAPSHOT
inline constexpr int insert = 0x2D;
inline constexpr int delete_key = 0x2E;

// The digit and letter keys are their upper-case ASCII characters.
inline constexpr int digit_0 = '0';
inline constexpr int digit_9 = '9';
inline constexpr int letter_a = 'A';
inline constexpr int letter_z = 'Z';

inline constexpr int left_windows = 0x5B;
inline constexpr int right_windows = 0x5C;
inline constexpr int applications = 0x5D;  // the menu key

// The keypad with Num Lock on.
inline constexpr int keypad_0 = 0x60;
inline constexpr int keypad_1 = 0x61;
inline constexpr int keypad_2 = 0x62;
inline constexpr int keypad_3 = 0x63;  // 99
inline constexpr int keypad_4 = 0x64;
inline constexpr int keypad_5 = 0x65;
inline constexpr int keypad_6 = 0x66;
inline constexpr int keypad_7 = 0x67;
inline constexpr int keypad_8 = 0x68;
inline constexpr int keypad_9 = 0x69;
inline constexpr int keypad_multiply = 0x6A;
inline constexpr int keypad_add = 0x6B;
inline constexpr int keypad_subtract = 0x6D;
inline constexpr int keypad_decimal = 0x6E;  // 110
inline constexpr int keypad_divide = 0x6F;   // always extended

inline constexpr int f1 = 0x70;
inline constexpr int f15 = 0x7E;

inline constexpr int num_lock = 0x90;     // 144
inline constexpr int scroll_lock = 0x91;  // 145

// The modifiers each on its own side.
inline constexpr int left_shift = 0xA0;   // 160
inline constexpr int right_shift = 0xA1;  // 161
inline constexpr int left_ctrl = 0xA2;    // 162
inline constexpr int right_ctrl = 0xA3;   // 163
inline constexpr int left_alt = 0xA4;     // 164
inline constexpr int right_alt = 0xA5;    // 165

// Volume and media keys.
inline constexpr int volume_mute = 0xAD;
inline constexpr int volume_down = 0xAE;
inline constexpr int volume_up = 0xAF;
inline constexpr int media_next_track = 0xB0;
inline constexpr int media_previous_track = 0xB1;
inline constexpr int media_stop = 0xB2;
inline constexpr int media_play_pause = 0xB3;

// The punctuation keys, named by their unshifted character on a US keyboard.
inline constexpr int semicolon = 0xBA;      // VK_OEM_1
inline constexpr int equals = 0xBB;         // VK_OEM_PLUS
inline constexpr int comma = 0xBC;          // VK_OEM_COMMA
inline constexpr int minus = 0xBD;          // VK_OEM_MINUS
inline constexpr int period = 0xBE;         // VK_OEM_PERIOD
inline constexpr int slash = 0xBF;          // VK_OEM_2
inline constexpr int grave = 0xC0;          // VK_OEM_3
inline constexpr int left_bracket = 0xDB;   // VK_OEM_4
inline constexpr int backslash = 0xDC;      // VK_OEM_5
inline constexpr int right_bracket = 0xDD;  // VK_OEM_6
inline constexpr int apostrophe = 0xDE;     // VK_OEM_7
inline constexpr int less_than = 0xE2;      // VK_OEM_102, the extra key beside Left Shift

// Virtual-key codes run from 0 to 255.
inline constexpr int count = 256;
}  // namespace virtual_key
