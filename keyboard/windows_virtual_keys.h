#pragma once
// The Windows virtual-key codes the program knows: the global keys of the
// card and the lock and modifier keys that the keyboard layer asks the
// key-state query about (the X11 query maps those to their keysyms), and
// the keys of a US keyboard whose messages the Windows window turns into
// key symbols. One home for all of them, so no pure file needs windows.h.

// A Windows virtual-key code, 0 to 255. A type of its own, so that an SDL key
// symbol (KeySymbol, keyboard/key_symbols.h) cannot be passed for one.
enum class VirtualKey : int {};

namespace virtual_key {
// Control and editing keys.
inline constexpr VirtualKey cancel{0x03};     // Ctrl+Break
inline constexpr VirtualKey backspace{0x08};
inline constexpr VirtualKey tab{0x09};
inline constexpr VirtualKey clear{0x0C};      // keypad 5 with Num Lock off
inline constexpr VirtualKey enter{0x0D};      // extended: the keypad's Enter
inline constexpr VirtualKey shift{0x10};      // either Shift; the scan code tells which
inline constexpr VirtualKey control{0x11};    // extended: Right Ctrl
inline constexpr VirtualKey alt{0x12};        // VK_MENU; extended: Right Alt
inline constexpr VirtualKey pause{0x13};
inline constexpr VirtualKey caps_lock{0x14};  // 20
inline constexpr VirtualKey escape{0x1B};
inline constexpr VirtualKey space{0x20};

// The navigation block; without the extended flag they come from the keypad
// with Num Lock off.
inline constexpr VirtualKey page_up{0x21};  // VK_PRIOR
inline constexpr VirtualKey page_down{0x22};  // VK_NEXT
inline constexpr VirtualKey end{0x23};
inline constexpr VirtualKey home{0x24};
inline constexpr VirtualKey left{0x25};     // 37
inline constexpr VirtualKey up{0x26};       // 38
inline constexpr VirtualKey right{0x27};    // 39
inline constexpr VirtualKey down{0x28};     // 40
inline constexpr VirtualKey print_screen{0x2C};  // VK_SNAPSHOT
inline constexpr VirtualKey insert{0x2D};
inline constexpr VirtualKey delete_key{0x2E};

// The digit and letter keys are their upper-case ASCII characters.
inline constexpr VirtualKey digit_0{'0'};
inline constexpr VirtualKey digit_9{'9'};
inline constexpr VirtualKey letter_a{'A'};
inline constexpr VirtualKey letter_z{'Z'};

inline constexpr VirtualKey left_windows{0x5B};
inline constexpr VirtualKey right_windows{0x5C};
inline constexpr VirtualKey applications{0x5D};  // the menu key

// The keypad with Num Lock on.
inline constexpr VirtualKey keypad_0{0x60};
inline constexpr VirtualKey keypad_1{0x61};
inline constexpr VirtualKey keypad_2{0x62};
inline constexpr VirtualKey keypad_3{0x63};  // 99
inline constexpr VirtualKey keypad_4{0x64};
inline constexpr VirtualKey keypad_5{0x65};
inline constexpr VirtualKey keypad_6{0x66};
inline constexpr VirtualKey keypad_7{0x67};
inline constexpr VirtualKey keypad_8{0x68};
inline constexpr VirtualKey keypad_9{0x69};
inline constexpr VirtualKey keypad_multiply{0x6A};
inline constexpr VirtualKey keypad_add{0x6B};
inline constexpr VirtualKey keypad_subtract{0x6D};
inline constexpr VirtualKey keypad_decimal{0x6E};  // 110
inline constexpr VirtualKey keypad_divide{0x6F};   // always extended

inline constexpr VirtualKey f1{0x70};
inline constexpr VirtualKey f15{0x7E};

inline constexpr VirtualKey num_lock{0x90};     // 144
inline constexpr VirtualKey scroll_lock{0x91};  // 145

// The modifiers each on its own side.
inline constexpr VirtualKey left_shift{0xA0};   // 160
inline constexpr VirtualKey right_shift{0xA1};  // 161
inline constexpr VirtualKey left_ctrl{0xA2};    // 162
inline constexpr VirtualKey right_ctrl{0xA3};   // 163
inline constexpr VirtualKey left_alt{0xA4};     // 164
inline constexpr VirtualKey right_alt{0xA5};    // 165

// Volume and media keys.
inline constexpr VirtualKey volume_mute{0xAD};
inline constexpr VirtualKey volume_down{0xAE};
inline constexpr VirtualKey volume_up{0xAF};
inline constexpr VirtualKey media_next_track{0xB0};
inline constexpr VirtualKey media_previous_track{0xB1};
inline constexpr VirtualKey media_stop{0xB2};
inline constexpr VirtualKey media_play_pause{0xB3};

// The punctuation keys, named by their unshifted character on a US keyboard.
inline constexpr VirtualKey semicolon{0xBA};      // VK_OEM_1
inline constexpr VirtualKey equals{0xBB};         // VK_OEM_PLUS
inline constexpr VirtualKey comma{0xBC};          // VK_OEM_COMMA
inline constexpr VirtualKey minus{0xBD};          // VK_OEM_MINUS
inline constexpr VirtualKey period{0xBE};         // VK_OEM_PERIOD
inline constexpr VirtualKey slash{0xBF};          // VK_OEM_2
inline constexpr VirtualKey grave{0xC0};          // VK_OEM_3
inline constexpr VirtualKey left_bracket{0xDB};   // VK_OEM_4
inline constexpr VirtualKey backslash{0xDC};      // VK_OEM_5
inline constexpr VirtualKey right_bracket{0xDD};  // VK_OEM_6
inline constexpr VirtualKey apostrophe{0xDE};     // VK_OEM_7
inline constexpr VirtualKey less_than{0xE2};      // VK_OEM_102, the extra key beside Left Shift

// Virtual-key codes run from 0 to 255.
inline constexpr int count = 256;
}  // namespace virtual_key
