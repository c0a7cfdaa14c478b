#pragma once
// The presenter's row work: which rows of a frame differ from the picture
// the window shows, joined into bands across small gaps, and the conversion
// of that picture's rows through its palette into the window surface, each
// page pixel widened into a block at the surface's factor.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "presentation/presentation_share.h"
#include "screen/screen.h"

// An opened window surface: 32 bits a pixel, rows `pitch` bytes apart, each
// channel at the bits of its mask.
struct SurfaceFormat {
    int width = 0;
    int height = 0;
    int pitch = 0;
    std::uint32_t red_mask = 0x00FF0000;
    std::uint32_t green_mask = 0x0000FF00;
    std::uint32_t blue_mask = 0x000000FF;
};

// The pixels to present: the page itself or a frame handed over from it.
struct FrameView {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t mode = mode_graphics;
    std::span<const std::uint8_t> pixels;
    const Palette& palette;
    std::uint32_t page_serial = 0;
    // The offer it is, 0 for none, and the rows that can differ from
    // last_frame: the others are known to hold the same pixels.
    std::uint64_t offer = 0;
    ChangedRows may_differ = ChangedRows::all();
};

// last_frame, the picture the window shows, as the presenter keeps it: a
// palette index a pixel, `width` pixels a row.
struct LastFrame {
    std::span<const std::uint8_t> pixels;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
};

// Page rows first to first + count - 1.
struct RowBand {
    int first = 0;
    int count = 0;
    int end() const { return first + count; }
};

std::span<const std::uint8_t> page_row(const FrameView& page, int row);

// The rows of `page` that differ from `last_frame`, a picture of the same
// size, as runs of neighbouring rows in order from the top; none when the
// frame is unchanged. Only the rows page.may_differ names are compared.
std::vector<RowBand> changed_row_runs(const FrameView& page, const LastFrame& last_frame);

// The runs joined across small gaps of unchanged rows, which are then
// converted and sent with them.
std::vector<RowBand> bridge_small_gaps(const std::vector<RowBand>& runs);

using SurfaceColours = std::array<std::uint32_t, 256>;

// `palette` in the surface's own pixel layout (its channels moved to the
// surface's masks when `rearrange_channels`): the conversion is then a
// single lookup per pixel.
SurfaceColours surface_colours(const Palette& palette, const SurfaceFormat& surface, bool rearrange_channels);

// Blackens every pixel of the surface.
void clear_surface(const SurfaceFormat& surface, std::uint8_t* pixels);

// Where last_frame lies in the surface: scaled by `scale`, centred, and the
// part of it inside the surface.
struct Placing {
    int scale = 1;
    int offset_x = 0;
    int offset_y = 0;
    int first_x = 0;
    int end_x = 0;
    int first_y = 0;
    int end_y = 0;
};

Placing placing_in_surface(const SurfaceFormat& surface, const LastFrame& last_frame, int scale);

// Writes the rows `band` of last_frame into the surface's `pixels` through
// `colours` and returns the surface rows they cover (count 0 when none is
// inside the surface). Each page row is converted once, into the first of
// its surface rows; the others of its block are copies of that one.
RowBand convert_rows(const SurfaceFormat& surface, std::uint8_t* pixels, const Placing& p,
                     const SurfaceColours& colours, const LastFrame& last_frame, RowBand band);
