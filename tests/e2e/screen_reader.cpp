/*
 * Turns screenshot pixels back into character codes. Each 8x8 cell becomes a 64-bit number, looked
 * up in a table built from the font with the same bit order, so only an exact match reads as a
 * character. Rows and the card's texts are built from single cell reads, and a cell that cannot be
 * read keeps its place as a marker character. Pixel comparison against expected colours stands
 * apart from the text reading.
 */
#include "screen_reader.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "screen/font.h"
#include "screen/palette.h"

namespace {

constexpr int cell_size = 8;
constexpr int card_text_length = 15;

// A glyph as 64 bits: bit (row * 8 + column), column 0 leftmost.
using GlyphBits = std::uint64_t;

GlyphBits glyph_bits_of_code(int code)
{
    GlyphBits bits = 0;
    for (int row = 0; row < glyph_height; ++row) {
        const std::uint8_t line = font_8x8[static_cast<std::size_t>(code) * glyph_height + row];
        for (int column = 0; column < cell_size; ++column) {
            // The font's highest bit is the leftmost pixel, while the result's lowest bit is, so
            // each row is mirrored here.
            if (line & (0x80 >> column)) bits |= GlyphBits{1} << (row * cell_size + column);
        }
    }
    return bits;
}

// Several codes share a picture (0, 32 and 255 are all blank); the printable
// ASCII code wins, then the upper half, then the control codes.
const std::unordered_map<GlyphBits, std::uint8_t>& glyph_codes()
{
    // Built on the first call and shared by all later lookups.
    static const std::unordered_map<GlyphBits, std::uint8_t> codes = [] {
        std::unordered_map<GlyphBits, std::uint8_t> table;
        auto add = [&](int first, int last) {
            for (int code = first; code <= last; ++code) {
                // emplace leaves an existing entry alone, so the order of the add calls below
                // decides which code a shared picture gets.
                table.emplace(glyph_bits_of_code(code), static_cast<std::uint8_t>(code));
            }
        };
        add(32, 126);
        add(127, 255);
        add(0, 31);
        return table;
    }();
    return codes;
}

// Needs a cell that lies wholly inside the image; image_read_cell checks that first. The bit order
// must stay that of glyph_bits_of_code, or no lookup would match.
GlyphBits cell_bits(const Image& image, int left, int top, std::uint32_t background)
{
    GlyphBits bits = 0;
    for (int row = 0; row < cell_size; ++row) {
        for (int column = 0; column < cell_size; ++column) {
            if (image.at(left + column, top + row) != background) {
                bits |= GlyphBits{1} << (row * cell_size + column);
            }
        }
    }
    return bits;
}

std::vector<std::uint32_t> cell_colours(const Image& image, int left, int top)
{
    std::vector<std::uint32_t> colours;
    for (int row = 0; row < cell_size; ++row) {
        for (int column = 0; column < cell_size; ++column) {
            const std::uint32_t colour = image.at(left + column, top + row);
            // Colours are kept in order of first appearance, which settles ties in
            // image_read_cell.
            if (std::find(colours.begin(), colours.end(), colour) == colours.end()) colours.push_back(colour);
        }
    }
    return colours;
}

std::optional<std::uint8_t> code_of(GlyphBits bits)
{
    const auto& codes = glyph_codes();
    const auto found = codes.find(bits);
    if (found == codes.end()) return std::nullopt;
    return found->second;
}

}  // namespace

// The mask drops the top byte, leaving 0xRRGGBB.
std::uint32_t palette_rgb(std::uint8_t colour) { return default_palette[colour] & 0xFFFFFF; }

std::optional<PixelMismatch> image_first_mismatch(const Image& image,
                                                  const std::function<std::uint32_t(int x, int y)>& expected)
{
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t want = expected(x, y);
            if (image.at(x, y) != want) return PixelMismatch{x, y, want, image.at(x, y)};
        }
    }
    return std::nullopt;
}

std::string describe(const PixelMismatch& mismatch)
{
    // Room for the longest case: two 11-character numbers and two 8-digit colours make 67
    // characters and the terminator.
    char text[80];
    std::snprintf(text, sizeof text, "pixel (%d, %d): expected #%06X, got #%06X", mismatch.x, mismatch.y,
                  mismatch.expected, mismatch.actual);
    return text;
}

std::optional<std::uint8_t> image_read_cell(const Image& image, int row, int column,
                                            std::optional<std::uint32_t> background)
{
    // Row 2, column 3 starts at pixel (16, 8).
    const int left = (column - 1) * cell_size;
    const int top = (row - 1) * cell_size;
    if (row < 1 || column < 1 || left + cell_size > image.width || top + cell_size > image.height) {
        return std::nullopt;
    }
    if (background) return code_of(cell_bits(image, left, top, *background));

    std::optional<std::uint8_t> best;
    // One more than the 64 pixels of a cell, so the first colour that gives a known glyph is
    // accepted.
    int best_weight = cell_size * cell_size + 1;
    for (std::uint32_t colour : cell_colours(image, left, top)) {
        const GlyphBits bits = cell_bits(image, left, top, colour);
        const std::optional<std::uint8_t> code = code_of(bits);
        // A two-colour cell gives a picture and its inverse. If the font holds both, say with 20
        // and 44 pixels set, the one with 20 wins. On equal counts the earlier colour stays.
        if (code && std::popcount(bits) < best_weight) {
            best = code;
            best_weight = std::popcount(bits);
        }
    }
    return best;
}

std::string image_read_text(const Image& image, int row, int column, int length,
                            std::optional<std::uint32_t> background)
{
    std::string text;
    for (int i = 0; i < length; ++i) {
        // Each cell adds exactly one character, so character i of the text belongs to column + i.
        // Cells past the image's edge read as unreadable too.
        const std::optional<std::uint8_t> code = image_read_cell(image, row, column + i, background);
        text.push_back(code ? static_cast<char>(*code) : unreadable_cell);
    }
    return text;
}

std::string image_read_row(const Image& image, int row, std::optional<std::uint32_t> background)
{
    // The division leaves out a partial cell at the right edge; a width of 640 gives 80 cells.
    return image_read_text(image, row, 1, image.width / cell_size, background);
}

// Testing for the space is enough for blank cells, because glyph_codes gives the blank picture
// code 32.
std::string trim_right(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == unreadable_cell)) text.pop_back();
    return text;
}

std::array<std::string, 25> image_read_card(const Image& image)
{
    std::array<std::string, 25> cells;
    for (int n = 1; n <= 25; ++n) {
        const int grid_row = (n - 1) / 5;
        const int grid_column = (n - 1) % 5;
        // Cells are 5 text rows and 16 columns apart: cell 13 has grid row 2 and grid column 2, so
        // its text starts at row 16, column 34. The last grid column's text ends at column 80.
        const std::string text = image_read_text(image, 6 + 5 * grid_row, 2 + 16 * grid_column, card_text_length,
                                                 palette_rgb(0));
        cells[static_cast<std::size_t>(n - 1)] = trim_right(text);
    }
    return cells;
}
