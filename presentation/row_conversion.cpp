#include "presentation/row_conversion.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Up to this many unchanged rows between two changed ones are converted and
// sent with them: one update of the window instead of two, for little more
// conversion. The card's cursor and its upper stripes join up this way, while
// the stripes at the bottom of the page go on their own.
constexpr int largest_gap_bridged = 16;

std::size_t saved_row_start(const LastFrame& last_frame, int row)
{
    return static_cast<std::size_t>(row) * last_frame.width;
}

bool row_unchanged(const LastFrame& last_frame, const FrameView& page, int row)
{
    const std::span<const std::uint8_t> pixels = page_row(page, row);
    return std::memcmp(pixels.data(), last_frame.pixels.data() + saved_row_start(last_frame, row),
                       pixels.size()) == 0;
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

std::vector<RowBand> changed_row_runs(const FrameView& page, const LastFrame& last_frame)
{
    std::vector<RowBand> runs;
    for (int row = 0; row < page.height; ++row) {
        if (!page.may_differ.has(row) || row_unchanged(last_frame, page, row)) continue;
        if (!runs.empty() && runs.back().end() == row) {
            ++runs.back().count;
        } else {
            runs.push_back({row, 1});
        }
    }
    return runs;
}

std::vector<RowBand> bridge_small_gaps(const std::vector<RowBand>& runs)
{
    std::vector<RowBand> bands;
    for (const RowBand& run : runs) {
        if (!bands.empty() && run.first - bands.back().end() <= largest_gap_bridged) {
            bands.back().count = run.end() - bands.back().first;
        } else {
            bands.push_back(run);
        }
    }
    return bands;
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

RowBand convert_rows(const SurfaceFormat& surface, std::uint8_t* pixels, const Placing& p,
                     const SurfaceColours& colours, const LastFrame& last_frame, RowBand band)
{
    const int first_y = std::max(p.first_y, band.first * p.scale);
    const int end_y = std::min(p.end_y, band.end() * p.scale);
    const auto row_bytes = static_cast<std::size_t>(p.end_x - p.first_x) * 4;
    const auto surface_row = [&](int y) {
        const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(y + p.offset_y) * surface.pitch;
        return reinterpret_cast<std::uint32_t*>(pixels + start) + p.offset_x;
    };
    for (int y = first_y; y < end_y;) {
        const int page_y = y / p.scale;
        const int block_end = std::min(end_y, (page_y + 1) * p.scale);
        const std::uint8_t* source = last_frame.pixels.data() + saved_row_start(last_frame, page_y);
        std::uint32_t* converted = surface_row(y);
        convert_row(source, converted, p.first_x, p.end_x, p.scale, colours);
        for (++y; y < block_end; ++y) std::memcpy(surface_row(y) + p.first_x, converted + p.first_x, row_bytes);
    }
    return {first_y + p.offset_y, std::max(0, end_y - first_y)};
}
