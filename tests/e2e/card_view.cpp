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
    const CellPlace place = resting_place(cell);
    // The outer box spans 123 by 20 pixels.
    return {place.left + inset, place.top + inset, place.left + 122 - inset, place.top + 19 - inset};
}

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
    const int pulse_colours[3] = {*outer_colour, *outer_colour - 72, *outer_colour - 208};
    const int text_top = 40 + 40 * ((cell - 1) / 5);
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

std::optional<int> frame_cell(const Image& screen)
{
    std::optional<int> found;
    for (int cell = 1; cell <= 25; ++cell) {
        if (frame_absent_at(screen, cell)) continue;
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
        for (int x = left; x < left + 8 * characters && x < screen.width; ++x) {
            if (screen.at(x, y) != black) ink.insert(screen.at(x, y));
        }
    }
    return ink;
}

std::string description_line(const Image& screen) { return trim_right(image_read_text(screen, 2, 2, 79)); }
