#pragma once
// UTF-8 for the tool's output, which terminals and JSON readers take as UTF-8.

#include <string>
#include <string_view>

// Appends the UTF-8 bytes of `character`, which must be a Unicode scalar value.
void append_utf8(std::string& out, char32_t character);

// `bytes` where it is valid UTF-8, each byte that is not part of a valid
// sequence replaced by U+FFFD. File names come from the command line in the
// terminal's encoding; this keeps them readable and the output valid.
std::string valid_utf8(std::string_view bytes);
