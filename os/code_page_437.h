#pragma once
// Code page 437, the character set of the program's font and of its
// prompts. The program draws byte b of a text with glyph b of that font,
// control bytes included, so the text a player reads is each byte taken as
// a code page 437 character; the card tool's exports write that text in
// UTF-8, and typed names (os/typed_name.h) are opened by these characters.
// The one table of the program and the card tool.

#include <optional>
#include <string>
#include <string_view>

// The Unicode character of glyph `byte`. Byte 0, whose glyph is blank, stays
// U+0000; the other bytes below 32 are the font's pictures (smileys, card
// suits, arrows), as the font draws them.
char32_t code_page_437_character(unsigned char byte);

// Every byte of `bytes` as its code page 437 character, in UTF-8.
std::string code_page_437_to_utf8(std::string_view bytes);

// The byte whose glyph is `character`, if the font has one.
std::optional<unsigned char> code_page_437_byte(char32_t character);

// The same for a terminal, which must not meet a NUL: byte 0 comes out as
// the blank its glyph is. One column a byte, as on the screen.
std::string code_page_437_for_terminal(std::string_view bytes);
