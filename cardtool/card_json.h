#pragma once
// A card as one line of JSON. Every string holds the list's bytes one code
// point per byte: bytes 0x80 to 0xFF become U+0080 to U+00FF (read as
// Latin-1), control bytes are escaped, so the output is plain ASCII and a
// reader gets the exact bytes back by taking each code point as a byte. On
// the card itself, byte b is drawn with glyph b of the code page 437 font.
//
// Shape (keys always in this order):
//   {"file":F,"seed":S,"game_name":G,"author":A,"version":V,
//    "cells":[{"cell":1,"row":1,"column":1,"objective":N,"text":T,"description":D}, ... 25 cells]}
// Cells run row by row from the top left; "objective" is the objective's
// number in the list, counted from 1.

#include <cstdint>
#include <string>
#include <string_view>

#include "app/bingo_app.h"

// A JSON string literal, quotes included, as described above.
std::string json_string(std::string_view bytes);

std::string card_json(const Text& file, std::int16_t seed, const BingoApp& app);
