#pragma once
// Typing code page 437 text into a window as a player does on any keyboard:
// the characters of ASCII as keys, every other one as its character code on
// the keypad with Alt held (Alt down, 1 3 0, Alt up: é).

#include <cstdint>
#include <string>

#include "x_display.h"

// Holds Alt, presses the decimal digits of `code` on the keypad, each held
// for a moment as a hand holds it, and lets go of Alt, even when a key
// cannot be sent. Expects Num Lock off, as Xvfb starts.
void type_alt_code(WindowId window, std::uint8_t code);

// Focuses the window and types `text`, given in code page 437 bytes: runs of
// ASCII with a gap between keys that both SDL builds take as separate
// presses, each byte from 128 up with type_alt_code.
void type_code_page_437(WindowId window, const std::string& text);
