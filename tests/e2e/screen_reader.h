#pragma once
// Reading a screenshot the way a player reads the window: colours through
// the program's palette, and text by matching each 8x8 cell of the text grid
// against the font. A cell's glyph is the set of its pixels whose colour
// differs from the cell's background colour.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "xwd_image.h"

// The RGB colour (0xRRGGBB) of a colour number of the default palette.
std::uint32_t palette_rgb(std::uint8_t colour);

struct PixelMismatch {
    int x = 0;
    int y = 0;
    std::uint32_t expected = 0;
    std::uint32_t actual = 0;
};

// The first pixel, row by row, whose colour is not expected(x, y).
std::optional<PixelMismatch> image_first_mismatch(const Image& image,
                                                  const std::function<std::uint32_t(int x, int y)>& expected);
// "pixel (x, y): expected #RRGGBB, got #RRGGBB"
std::string describe(const PixelMismatch& mismatch);

// Stands for a cell that shows no glyph of the font (ASCII SUB).
inline constexpr char unreadable_cell = '\x1A';

// The character code shown in text cell (row, column), both from 1. With a
// background colour, the glyph is every pixel of another colour. Without one,
// each colour of the cell is tried as the background and the reading with
// the fewest glyph pixels wins (so a plain cell reads as a space).
std::optional<std::uint8_t> image_read_cell(const Image& image, int row, int column,
                                            std::optional<std::uint32_t> background = std::nullopt);

// `length` cells from (row, column); unreadable cells become unreadable_cell.
std::string image_read_text(const Image& image, int row, int column, int length,
                            std::optional<std::uint32_t> background = std::nullopt);
// A whole text row of the page.
std::string image_read_row(const Image& image, int row, std::optional<std::uint32_t> background = std::nullopt);

// Cuts trailing blanks and unreadable cells (a cursor frame crossing a cell).
std::string trim_right(std::string text);

// The 25 cell texts of the card, in cell order 1 to 25, each the 15 cells of
// its text position on black, trimmed.
std::array<std::string, 25> image_read_card(const Image& image);
