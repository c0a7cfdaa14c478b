#pragma once
// UTF-8, the program's own form of names and messages, and UTF-16, the
// form Windows takes them in: the card tool's output, which terminals and
// JSON readers take as UTF-8, and names on their way to and from Windows'
// wide-character calls.

#include <string>
#include <string_view>

// Appends the UTF-8 bytes of `character`, which must be a Unicode scalar value.
void append_utf8(std::string& out, char32_t character);

// `bytes` where it is valid UTF-8, each byte that is not part of a valid
// sequence replaced by U+FFFD. File names come from the command line in the
// terminal's encoding; this keeps them readable and the output valid.
std::string valid_utf8(std::string_view bytes);

// The characters of `bytes`, each byte that is not part of a valid sequence
// taken as U+FFFD; nothing when there is such a byte.
std::u32string utf8_characters(std::string_view bytes);
bool is_valid_utf8(std::string_view bytes);

// UTF-8 to UTF-16 and back. A byte outside a valid sequence, or a lone
// surrogate, becomes U+FFFD.
std::u16string utf16_of_utf8(std::string_view bytes);
std::string utf8_of_utf16(std::u16string_view units);
void append_utf16(std::u16string& out, char32_t character);
