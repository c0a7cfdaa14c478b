#pragma once
// The checks of keyboard line entry: splitting the typed line into one field
// per target (commas and quotes) and reading a field as a 16-bit integer.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "values/text.h"

// The fields of `entered`, left to right, without their quotes; nothing when
// the line has more fields than `target_count` or a character other than a
// comma follows a closing quote.
std::optional<std::vector<Text>> entry_split_fields(std::string_view entered, std::size_t target_count);

// The value of a field typed for a 16-bit integer: decimal with an optional
// "-" (-32768 to 32767), or "&H" hexadecimal / "&O" octal up to 65535 keeping
// the low 16 bits. Empty fields, "-", "&", "&H" and "&O" are 0. Leading zeros
// are refused. Nothing when the field is not such a number.
std::optional<std::int16_t> entry_integer16(std::string_view field);
