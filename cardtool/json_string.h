#pragma once
// JSON string literals for the tool's exports.

#include <string>
#include <string_view>

// `utf8` as a JSON string literal, quotes included: double quotes and
// backslashes escaped, characters below U+0020 as \u00XX, everything else
// as it is.
std::string json_string(std::string_view utf8);

// A text of the list as the player reads it on the card (each byte a code
// page 437 character), as a JSON string literal.
std::string json_card_text(std::string_view bytes);
