#include "presentation/row_conversion.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// The page is compared in strips of this many rows, the text grid's: a row
// of text that changes colour is one strip.
constexpr int strip_rows = 8;

// Up to this many unchanged columns between two changed ones of a strip are
// converted and sent with them: one rectangle instead of two, for little
// more conversion. The words of a line of text join up this way, while the
// card's cells, the grid's lines and the cursor's sides, further apart, go
// on their own.
constexpr int largest_gap_joined = 16;

std::size_t saved_row_start(const LastFrame& last_frame, int row)
{
    return static_cast<std::size_t>(row) * last_frame.width;
}

// What changed in one strip of rows: for each column, the first and the
// last row in which it changed (no_row where it did not).
struct StripChanges {
    static constexpr int no_row = -1;
    std::vector<int> first_row;
    std::vector<int> last_row;
};

// Notes in `strip` the columns in which `row` differs from `saved`, passing
// over eight equal columns at a time.
void note_changed_columns(const std::uint8_t* pixels, const std::uint8_t* saved, int width, int row,
                          StripChanges& strip)
{
    const auto note = [&](int x) {
        if (pixels[x] == saved[x]) return;
        const auto column = static_cast<std::size_t>(x);
        if (strip.first_row[column] == StripChanges::no_row) strip.first_row[column] = row;
        strip.last_row[column] = row;
    };
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        std::uint64_t pixels_word = 0;
        std::uint64_t saved_word = 0;
        std::memcpy(&pixels_word, pixels + x, 8);
        std::memcpy(&saved_word, saved + x, 8);
        if (pixels_word == saved_word) continue;
        for (int k = x; k < x + 8; ++k) note(k);
    }
    for (; x < width; ++x) note(x);
}

// Compares the rows top to end - 1; false when none changed.
bool compare_strip(const FrameView& page, const LastFrame& last_frame, int top, int end, StripChanges& strip)
{
    bool any = false;
    for (int row = top; row < end; ++row) {
        if (!page.may_differ.has(row)) continue;
        const std::uint8_t* pixels = page_row(page, row).data();
        const std::uint8_t* saved = last_frame.pixels.data() + saved_row_start(last_frame, row);
        if (std::memcmp(pixels, saved, page.width) == 0) continue;
        if (!any) {
            std::fill(strip.first_row.begin(), strip.first_row.end(), StripChanges::no_row);
            any = true;
        }
        note_changed_columns(pixels, saved, page.width, row, strip);
    }
    return any;
}

// The strip's changed columns as areas: runs of columns joined across small
// gaps, each from the first row to the last in which one of its columns
// changed.
std::vector<PixelArea> strip_areas(const StripChanges& strip)
{
    std::vector<PixelArea> areas;
    const int width = static_cast<int>(strip.first_row.size());
    for (int x = 0; x < width; ++x) {
        const int first = strip.first_row[static_cast<std::size_t>(x)];
        if (first == StripChanges::no_row) continue;
        const int end = strip.last_row[static_cast<std::size_t>(x)] + 1;
        if (!areas.empty() && x - areas.back().right() <= largest_gap_joined) {
            PixelArea& area = areas.back();
            const int bottom = std::max(area.bottom(), end);
            area.top = std::min(area.top, first);
            area.height = bottom - area.top;
            area.width = x + 1 - area.left;
        } else {
            areas.push_back({x, first, 1, end - first});
        }
    }
    return areas;
}

std::uint32_t place_channel(std::uint32_t value8, std::uint32_t mask)
{
    if (mask == 0) return 0;
    const int low = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const std::uint32_t scaled = bits >= 8 ? value8 << (bits - 8) : value8 >> (8 - bits);
    return (scaled << low) & mask;
}

// Page pixels through `colours`, each written `Scale` times side by side:
// `blocks` whole blocks from source[0] on.
template <int Scale>
void widen_blocks(const std::uint8_t* source, std::uint32_t* target, int blocks, const SurfaceColours& colours)
{
    for (int i = 0; i < blocks; ++i) {
        const std::uint32_t colour = colours[source[i]];
        for (int k = 0; k < Scale; ++k) target[i * Scale + k] = colour;
    }
}

void widen_blocks(const std::uint8_t* source, std::uint32_t* target, int blocks, int scale,
                  const SurfaceColours& colours)
{
    switch (scale) {
    case 1: widen_blocks<1>(source, target, blocks, colours); return;
    case 2: widen_blocks<2>(source, target, blocks, colours); return;
    case 3: widen_blocks<3>(source, target, blocks, colours); return;
    case 4: widen_blocks<4>(source, target, blocks, colours); return;
    default:
        for (int i = 0; i < blocks; ++i) {
            std::fill_n(target + static_cast<std::ptrdiff_t>(i) * scale, scale, colours[source[i]]);
        }
    }
}

// Surface pixels first_x to end_x - 1 of one row of last_frame, shown
// `scale` times wider, through `colours`. The ends may cut a block short
// where the surface crops the picture.
void convert_row(const std::uint8_t* source, std::uint32_t* target, int first_x, int end_x, int scale,
                 const SurfaceColours& colours)
{
    int x = first_x;
    for (; x < end_x && x % scale != 0; ++x) target[x] = colours[source[x / scale]];
    const int blocks = (end_x - x) / scale;
    widen_blocks(source + x / scale, target + x, blocks, scale, colours);
    for (x += blocks * scale; x < end_x; ++x) target[x] = colours[source[x / scale]];
}

}  // namespace

std::span<const std::uint8_t> page_row(const FrameView& page, int row)
{
    return page.pixels.subspan(static_cast<std::size_t>(row) * page.width, page.width);
}

std::vector<PixelArea> changed_areas(const FrameView& page, const LastFrame& last_frame)
{
    std::vector<PixelArea> areas;
    // The areas that reach the bottom of the strip before: one with the same
    // columns in this strip, starting at its top, lengthens it.
    std::vector<std::size_t> reaching;
    std::vector<std::size_t> reaching_next;
    StripChanges strip{std::vector<int>(page.width), std::vector<int>(page.width)};
    for (int top = 0; top < page.height; top += strip_rows) {
        const int end = std::min<int>(page.height, top + strip_rows);
        reaching_next.clear();
        if (compare_strip(page, last_frame, top, end, strip)) {
            for (const PixelArea& area : strip_areas(strip)) {
                const auto above = std::find_if(reaching.begin(), reaching.end(), [&](std::size_t i) {
                    return areas[i].left == area.left && areas[i].width == area.width &&
                           areas[i].bottom() == area.top;
                });
                if (above != reaching.end()) {
                    areas[*above].height += area.height;
                    reaching_next.push_back(*above);
                } else {
                    reaching_next.push_back(areas.size());
                    areas.push_back(area);
                }
            }
        }
        std::swap(reaching, reaching_next);
    }
    return areas;
}

SurfaceColours surface_colours(const Palette& palette, const SurfaceFormat& surface, bool rearrange_channels)
{
    SurfaceColours colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::uint32_t entry = palette[i];
        if (!rearrange_channels) {
            colours[i] = entry & 0x00FFFFFF;
            continue;
        }
        colours[i] = place_channel(entry >> 16 & 0xFF, surface.red_mask) |
                     place_channel(entry >> 8 & 0xFF, surface.green_mask) |
                     place_channel(entry & 0xFF, surface.blue_mask);
    }
    return colours;
}

void clear_surface(const SurfaceFormat& surface, std::uint8_t* pixels)
{
    for (int y = 0; y < surface.height; ++y) {
        std::memset(pixels + static_cast<std::ptrdiff_t>(y) * surface.pitch, 0,
                    static_cast<std::size_t>(surface.width) * 4);
    }
}

Placing placing_in_surface(const SurfaceFormat& surface, const LastFrame& last_frame, int scale)
{
    Placing p;
    p.scale = scale;
    const int shown_width = last_frame.width * scale;
    const int shown_height = last_frame.height * scale;
    p.offset_x = (surface.width - shown_width) / 2;
    p.offset_y = (surface.height - shown_height) / 2;
    p.first_x = std::max(0, -p.offset_x);
    p.end_x = std::min(shown_width, surface.width - p.offset_x);
    p.first_y = std::max(0, -p.offset_y);
    p.end_y = std::min(shown_height, surface.height - p.offset_y);
    return p;
}

PixelArea convert_area(const SurfaceFormat& surface, std::uint8_t* pixels, const Placing& p,
                       const SurfaceColours& colours, const LastFrame& last_frame, const PixelArea& area)
{
    const int first_y = std::max(p.first_y, area.top * p.scale);
    const int end_y = std::min(p.end_y, area.bottom() * p.scale);
    const int first_x = std::max(p.first_x, area.left * p.scale);
    const int end_x = std::min(p.end_x, area.right() * p.scale);
    if (first_y >= end_y || first_x >= end_x) return {};
    const auto row_bytes = static_cast<std::size_t>(end_x - first_x) * 4;
    const auto surface_row = [&](int y) {
        const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(y + p.offset_y) * surface.pitch;
        return reinterpret_cast<std::uint32_t*>(pixels + start) + p.offset_x;
    };
    for (int y = first_y; y < end_y;) {
        const int page_y = y / p.scale;
        const int block_end = std::min(end_y, (page_y + 1) * p.scale);
        const std::uint8_t* source = last_frame.pixels.data() + saved_row_start(last_frame, page_y);
        std::uint32_t* converted = surface_row(y);
        convert_row(source, converted, first_x, end_x, p.scale, colours);
        for (++y; y < block_end; ++y) std::memcpy(surface_row(y) + first_x, converted + first_x, row_bytes);
    }
    return {first_x + p.offset_x, first_y + p.offset_y, end_x - first_x, end_y - first_y};
}
