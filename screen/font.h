#pragma once
// The IBM PC code page 437 8x8 character set of the standard VGA BIOS:
// 256 glyphs of 8 rows, one byte a row, the most significant bit leftmost.

#include <array>
#include <cstdint>

inline constexpr int glyph_height = 8;

extern const std::array<std::uint8_t, 256 * glyph_height> font_8x8;
