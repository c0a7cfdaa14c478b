#pragma once
// The presenter's row work: which pixels of a frame differ from the picture
// the window shows, gathered into a few rectangles, and the conversion of
// that picture's rows through its palette into the window surface, each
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

// A rectangle of pixels, of the page or of the surface: columns left to
// left + width - 1 of rows top to top + height - 1.
struct PixelArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    friend bool operator==(const PixelArea&, const PixelArea&) = default;
};

std::span<const std::uint8_t> page_row(const FrameView& page, int row);

// Rectangles that together cover every pixel of `page` that differs from
// `last_frame`, a picture of the same size, in the order of the strips they
// start in; none when the frame is unchanged. Only the rows page.may_differ
// names are compared. The page is read in strips of 8 rows, the text
// grid's: in each strip the columns that changed, joined across small gaps,
// each run from the first to the last row in which it changed; a run with
// the same columns as an area reaching down to its top lengthens that area.
std::vector<PixelArea> changed_areas(const FrameView& page, const LastFrame& last_frame);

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

// Writes `area` of last_frame into the surface's `pixels` through `colours`
// and returns the surface pixels it covers (empty when none is inside the
// surface). Each page row is converted once, into the first of its surface
// rows; the others of its block are copies of that one.
PixelArea convert_area(const SurfaceFormat& surface, std::uint8_t* pixels, const Placing& p,
                       const SurfaceColours& colours, const LastFrame& last_frame, const PixelArea& area);

// For an output that shows a 32-bit picture at a factor itself: `area` of
// `source`, a picture `source_width` pixels wide, `scale` times larger into
// `target`, a picture of area.width * scale by area.height * scale pixels,
// each pixel a block.
void widen_area(const std::uint32_t* source, int source_width, const PixelArea& area, int scale,
                std::uint32_t* target);
