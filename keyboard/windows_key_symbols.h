#pragma once
// The key symbols of Windows key messages: the SDL 1.2 symbol that the Linux
// build receives for the same physical key of a US keyboard, so that the
// keyboard layer sees the same events on both systems.

#include <cstdint>

#include "keyboard/key_symbols.h"
#include "keyboard/windows_virtual_keys.h"

// The parts of a key message's lParam that tell apart keys sharing one
// virtual-key code: bits 16-23 the scan code, bit 24 the extended flag.
struct KeyMessageFlags {
    unsigned scan_code = 0;
    bool extended = false;
};

KeyMessageFlags key_message_flags(std::intptr_t lparam);

// The SDL 1.2 key symbol of a virtual-key code (0-255) with the message's
// extended flag and scan code; key_symbol::none for a key without one.
KeySymbol key_symbol_of_virtual_key(VirtualKey virtual_key, bool extended, unsigned scan_code);

// The same for a WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN or WM_SYSKEYUP message.
KeySymbol key_symbol_of_key_message(VirtualKey virtual_key, std::intptr_t lparam);
