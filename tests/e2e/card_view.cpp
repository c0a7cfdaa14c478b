/*
 * Judges screenshots of the play screen by pixel geometry: a cell number becomes pixel
 * coordinates, and the pixels there are held against palette colours or a second screenshot. The
 * frame checks share one box calculation, so the strict check, the quick absence test and the
 * exemption in the still comparison agree on where a frame lies. The search for the frame passes
 * over empty cells with the quick test and confirms what remains with the strict one. Nothing is
 * kept between calls.
 */
#include "card_view.h"

#include <cstdio>

#include "screen_reader.h"

namespace {

constexpr std::uint32_t black = 0;

// Where a resting frame's outer box starts: the cursor comes to rest 5
// pixels left of its target, so the box runs from 2 + 128 * column.
struct CellPlace {
    int left;  // outer box
    int top;
};

// Cell 13 gives row 2 and column 2, so its box starts at (258, 114); a cell outside 1 to 25 would
// give a place off the grid.
CellPlace resting_place(int cell)
{
    const int row = (cell - 1) / 5;
    const int column = (cell - 1) % 5;
    return {2 + 128 * column, 34 + 40 * row};
}

// The outline of a box `inset` pixels inside the outer box.
struct Outline {
    int left, top, right, bottom;
};

Outline outline_of(int cell, int inset)
{
    // Each step inwards moves all four sides by one pixel, and the ends are inclusive: for cell 1,
    // inset 0 is (2, 34) to (124, 53) and inset 2 is (4, 36) to (122, 51).
    const CellPlace place = resting_place(cell);
    // The outer box spans 123 by 20 pixels.
    return {place.left + inset, place.top + inset, place.left + 122 - inset, place.top + 19 - inset};
}

// Opposite edges are walked together, so the first failing pixel need not be the first in reading
// order. Corners are visited more than once, which a visitor must tolerate. The first false from
// the visitor ends the walk.
template <typename Visit>
bool each_outline_pixel(const Outline& box, Visit visit)
{
    for (int x = box.left; x <= box.right; ++x) {
        if (!visit(x, box.top) || !visit(x, box.bottom)) return false;
    }
    for (int y = box.top; y <= box.bottom; ++y) {
        if (!visit(box.left, y) || !visit(box.right, y)) return false;
    }
    return true;
}

std::string colour_text(std::uint32_t rgb)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", rgb);
    return text;
}

bool on_frame_outline(int cell, int x, int y)
{
    for (int inset = 0; inset < 3; ++inset) {
        const Outline box = outline_of(cell, inset);
        const bool on_row = (y == box.top || y == box.bottom) && x >= box.left && x <= box.right;
        const bool on_column = (x == box.left || x == box.right) && y >= box.top && y <= box.bottom;
        if (on_row || on_column) return true;
    }
    return false;
}

// The two stripes: five bands of two pixel rows each, above and below the
// grid; the band nearest the grid is the darkest of each.
constexpr int upper_stripe_top = 20;
constexpr int lower_stripe_top = 220;
constexpr int stripe_rows = 10;

bool on_stripe(int y)
{
    return (y >= upper_stripe_top && y < upper_stripe_top + stripe_rows) ||
           (y >= lower_stripe_top && y < lower_stripe_top + stripe_rows);
}

// The lower stripe's row that mirrors an upper stripe row: band b (from the
// top) pairs with band 4 - b below.
int mirrored_stripe_row(int y)
{
    // Row 20 is in band 0 and maps to 228, row 29 is in band 4 and maps to 221; the remainder
    // keeps a row's place within its band.
    const int band = (y - upper_stripe_top) / 2;
    return lower_stripe_top + 2 * (4 - band) + (y - upper_stripe_top) % 2;
}

std::optional<std::string> stripe_mismatch(const Image& screen, const char* which)
{
    // Pixel 0 of an upper row sets the grey that its full width and its mirror must match. The ten
    // upper rows map onto ten different lower ones, so the lower stripe is covered too.
    for (int y = upper_stripe_top; y < upper_stripe_top + stripe_rows; ++y) {
        const std::uint32_t grey = screen.at(0, y);
        if (!palette_index_in(grey, 16, 31)) {
            return std::string(which) + ": stripe row " + std::to_string(y) + " is " + colour_text(grey) +
                   ", not a grey of 16..31";
        }
        for (const int row : {y, mirrored_stripe_row(y)}) {
            for (int x = 0; x < screen.width; ++x) {
                if (screen.at(x, row) != grey) {
                    return std::string(which) + ": stripe " + describe(PixelMismatch{x, row, grey, screen.at(x, row)});
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> palette_index_in(std::uint32_t rgb, int first, int last)
{
    for (int colour = first; colour <= last; ++colour) {
        if (palette_rgb(static_cast<std::uint8_t>(colour)) == rgb) return colour;
    }
    return std::nullopt;
}

std::optional<std::string> frame_mismatch_at(const Image& screen, int cell)
{
    const Outline outer = outline_of(cell, 0);
    const std::optional<int> outer_colour = palette_index_in(screen.at(outer.left, outer.top), 225, 238);
    if (!outer_colour) {
        return "frame corner (" + std::to_string(outer.left) + ", " + std::to_string(outer.top) + "): got " +
               colour_text(screen.at(outer.left, outer.top)) + ", not a colour of 225..238";
    }
    std::optional<std::string> mismatch;
    // The corner pixel settles the pulse for all three boxes: outer 230 calls for 158 and 22. The
    // lower limit of 225 keeps the innermost number at 17 or above.
    const int pulse_colours[3] = {*outer_colour, *outer_colour - 72, *outer_colour - 208};
    const int text_top = 40 + 40 * ((cell - 1) / 5);
    // The 15th character of cell 1 starts at x = 120 and the right edges lie at 122 to 124, so the
    // left edges stay checked on the text row.
    const int last_character_left = 8 + 128 * ((cell - 1) % 5) + 14 * 8;
    for (int inset = 0; inset < 3 && !mismatch; ++inset) {
        const std::uint32_t want = palette_rgb(static_cast<std::uint8_t>(pulse_colours[inset]));
        each_outline_pixel(outline_of(cell, inset), [&](int x, int y) {
            // The cell's text is printed after the frame, so a 15th character
            // covers the frame's right edges along the text row.
            const bool under_text = y >= text_top && y < text_top + 8 && x >= last_character_left;
            if (under_text || screen.at(x, y) == want) return true;
            mismatch = describe(PixelMismatch{x, y, want, screen.at(x, y)}) + " (colour " +
                       std::to_string(pulse_colours[inset]) + ")";
            return false;
        });
    }
    return mismatch;
}

bool frame_absent_at(const Image& screen, int cell)
{
    const Outline outer = outline_of(cell, 0);
    for (int x = outer.left; x <= outer.right; ++x) {
        if (screen.at(x, outer.top) != black) return false;
    }
    return true;
}

bool grid_whole_left_of(const Image& screen, int cell)
{
    const Outline outer = outline_of(cell, 0);
    const int x = 128 * ((cell - 1) % 5);
    for (int y = outer.top - 4; y <= outer.bottom + 4; ++y) {
        if (screen.at(x, y) == black) return false;
    }
    return true;
}

std::optional<int> frame_cell(const Image& screen)
{
    std::optional<int> found;
    for (int cell = 1; cell <= 25; ++cell) {
        if (frame_absent_at(screen, cell)) continue;
        // A second frame, or one with a wrong pixel, gives the same empty result as no frame at
        // all.
        if (found || frame_mismatch_at(screen, cell)) return std::nullopt;
        found = cell;
    }
    return found;
}

std::string frame_report(const Image& screen, int cell)
{
    std::string report = frame_mismatch_at(screen, cell).value_or("");
    for (int other = 1; other <= 25; ++other) {
        if (other == cell || frame_absent_at(screen, other)) continue;
        if (!report.empty()) report += "; ";
        report += "cell " + std::to_string(other) + " shows a frame too";
    }
    return report;
}

std::set<std::uint32_t> cell_ink(const Image& screen, int cell, int characters)
{
    const int row = (cell - 1) / 5;
    const int column = (cell - 1) % 5;
    const int left = 8 + 128 * column;
    const int top = 40 + 40 * row;
    std::set<std::uint32_t> ink;
    for (int y = top; y < top + 8; ++y) {
        // Sixteen characters would reach x = 128 in the first column, where the next grid line
        // would add its colour. The width test stops a long count in the last column from reading
        // past the row.
        for (int x = left; x < left + 8 * characters && x < screen.width; ++x) {
            if (screen.at(x, y) != black) ink.insert(screen.at(x, y));
        }
    }
    return ink;
}

std::string description_line(const Image& screen) { return trim_right(image_read_text(screen, 2, 2, 79)); }

std::optional<std::string> card_still_mismatch(const Image& expected, const Image& actual, int cell)
{
    if (expected.width != actual.width || expected.height != actual.height) {
        return "the pictures differ in size: " + std::to_string(expected.width) + "x" +
               std::to_string(expected.height) + " and " + std::to_string(actual.width) + "x" +
               std::to_string(actual.height);
    }
    for (int y = 0; y < actual.height; ++y) {
        if (on_stripe(y)) continue;
        for (int x = 0; x < actual.width; ++x) {
            if (on_frame_outline(cell, x, y) || expected.at(x, y) == actual.at(x, y)) continue;
            return describe(PixelMismatch{x, y, expected.at(x, y), actual.at(x, y)});
        }
    }
    // With the stripe rows left out above, each picture's stripes are judged on their own, so two
    // different shades can still agree.
    if (auto mismatch = stripe_mismatch(expected, "expected")) return mismatch;
    return stripe_mismatch(actual, "actual");
}
