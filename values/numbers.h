#pragma once
// Numbers and texts: conversions to text, one-byte texts, joins, comparisons
// and the rounding rules that decide which objective a random value selects.

#include <cstdint>

#include "values/text.h"

struct ErrorState;

// Decimal form with a leading blank for 0 and positive values, "-" otherwise.
Text text_of_number(std::int16_t value);
// One byte with that value; error 5 and "" outside 0 to 255.
Text char_text(ErrorState& errors, std::int32_t code);
Text text_concat(const Text& first, const Text& second);
// Truth values are -1 and 0.
std::int16_t text_equal(const Text& first, const Text& second);
std::int16_t text_not_equal(const Text& first, const Text& second);

// Nearest integer, ties to even; out of range gives the width's most negative value.
std::int32_t round_to_integer32(long double value);
std::int64_t round_to_integer64(long double value);

// Stores a value into a 16-bit integer variable: narrowed to single
// precision, rounded (ties to even) and cut to its low 16 bits.
std::int16_t store_int16(long double value);
