/*
 * Draws points, lines and boxes straight into the page's pixels, one byte each. Each public call
 * first asks whether drawing is refused, then moves the graphics cursor, resolves the colour and
 * rounds the float coordinates to pixels. Lines and box outlines share the row and column runs,
 * which do their own clipping; only slanted lines go through clip_segment and the walk.
 */
#include <algorithm>
#include <cstring>

#include "screen/drawing.h"
#include "screen/line_clip.h"
#include "screen/page_errors.h"
#include "screen/plot.h"

namespace {

// The pixels of row y from column `from` to column `to`, in either order,
// that lie in the view: what the walk along such a segment plots, as a single
// store.
void draw_row_run(Screen& screen, std::int64_t y, std::int64_t from, std::int64_t to, std::uint8_t colour)
{
    const ViewRect& view = screen.view;
    if (y < view.y1 || y > view.y2) return;
    // With view columns 0 to 639, a run from 700 to 600 becomes 600 to 639, which is 40 pixels. A
    // run wholly to one side ends up with left greater than right and draws nothing.
    const std::int64_t left = std::max<std::int64_t>(std::min(from, to), view.x1);
    const std::int64_t right = std::min<std::int64_t>(std::max(from, to), view.x2);
    if (left > right) return;
    std::memset(&screen.at(static_cast<int>(left), static_cast<int>(y)), colour,
                static_cast<std::size_t>(right - left + 1));
}

// The same for column x from row `from` to row `to`: one store a row.
void draw_column_run(Screen& screen, std::int64_t x, std::int64_t from, std::int64_t to, std::uint8_t colour)
{
    const ViewRect& view = screen.view;
    if (x < view.x1 || x > view.x2) return;
    const std::int64_t top = std::max<std::int64_t>(std::min(from, to), view.y1);
    const std::int64_t bottom = std::min<std::int64_t>(std::max(from, to), view.y2);
    if (top > bottom) return;
    const std::size_t pitch = screen.width;
    // Rows lie one after another in the pixel array, so adding the page width moves down one row
    // in the same column.
    std::size_t index = static_cast<std::size_t>(top) * pitch + static_cast<std::size_t>(x);
    for (std::int64_t y = top; y <= bottom; ++y, index += pitch) screen.pixels[index] = colour;
}

// Lines along a row or a column are cut to the view directly; any other
// segment is clipped and walked.
void draw_segment(Screen& screen, float x1, float y1, float x2, float y2, std::uint8_t colour)
{
    Segment segment{pixel_of(x1), pixel_of(y1), pixel_of(x2), pixel_of(y2)};
    // A segment of a single point also lands here and draws one pixel.
    if (segment.y1 == segment.y2) {
        draw_row_run(screen, segment.y1, segment.x1, segment.x2, colour);
    } else if (segment.x1 == segment.x2) {
        // clip_segment shortens the segment in place, so the walk gets end points already moved
        // onto the view's border.
        draw_column_run(screen, segment.x1, segment.y1, segment.y2, colour);
    } else if (clip_segment(segment, screen.view)) {
        walk_segment(screen, segment, colour);
    }
}

// The four edges, each a row or a column run, from corners rounded once.
void draw_box_outline(Screen& screen, float x1, float y1, float x2, float y2, std::uint8_t colour)
{
    // All four edges use these same rounded values, so they meet exactly at the corners. Corner
    // pixels are stored more than once, in the same colour.
    const std::int64_t column1 = pixel_of(x1), row1 = pixel_of(y1);
    const std::int64_t column2 = pixel_of(x2), row2 = pixel_of(y2);
    draw_row_run(screen, row1, column1, column2, colour);
    draw_column_run(screen, column2, row1, row2, colour);
    draw_row_run(screen, row2, column1, column2, colour);
    draw_column_run(screen, column1, row1, row2, colour);
}

void fill_box(Screen& screen, float x1, float y1, float x2, float y2, std::uint8_t colour)
{
    std::int64_t left = pixel_of(x1), top = pixel_of(y1), right = pixel_of(x2), bottom = pixel_of(y2);
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const auto& view = screen.view;
    // This test must come before the clamping. With view.x1 at 0, a box from column -20 to -5
    // would otherwise clamp to 0 and leave a stripe along the border.
    if (right < view.x1 || left > view.x2 || bottom < view.y1 || top > view.y2) return;
    left = std::clamp<std::int64_t>(left, view.x1, view.x2);
    right = std::clamp<std::int64_t>(right, view.x1, view.x2);
    top = std::clamp<std::int64_t>(top, view.y1, view.y2);
    bottom = std::clamp<std::int64_t>(bottom, view.y1, view.y2);
    const auto span = static_cast<std::size_t>(right - left + 1);
    for (std::int64_t y = top; y <= bottom; ++y) {
        std::memset(&screen.at(static_cast<int>(left), static_cast<int>(y)), colour, span);
    }
}

}  // namespace

void screen_pset(Screen& screen, float x, float y, std::optional<std::uint32_t> colour)
{
    if (screen_refuses_drawing(screen)) return;
    // The cursor keeps the unrounded position, even when the point is off the page, and
    // screen_paint_relative adds its offsets to it.
    screen.graphics_x = x;
    screen.graphics_y = y;
    const std::int32_t px = pixel_of(x);
    const std::int32_t py = pixel_of(y);
    if (px >= 0 && px < screen.width && py >= 0 && py < screen.height) {
        screen.at(px, py) = drawing_colour(screen, colour);
    }
}

void screen_line(Screen& screen, float x1, float y1, float x2, float y2, std::optional<std::uint32_t> colour,
                 LineShape shape)
{
    if (screen_refuses_drawing(screen)) return;
    // The cursor ends at the second point for every shape, whether or not anything is visible; a
    // refused call leaves it where it was.
    screen.graphics_x = x2;
    screen.graphics_y = y2;
    const std::uint8_t ink = drawing_colour(screen, colour);
    switch (shape) {
    case LineShape::line: draw_segment(screen, x1, y1, x2, y2, ink); break;
    case LineShape::box: draw_box_outline(screen, x1, y1, x2, y2, ink); break;
    case LineShape::filled_box: fill_box(screen, x1, y1, x2, y2, ink); break;
    }
}
