#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "screen/drawing.h"
#include "screen/line_clip.h"
#include "screen/page_errors.h"
#include "screen/plot.h"

namespace {

// Steps one pixel at a time along the longer axis; the other coordinate is a
// single-precision accumulator rounded with halves away from zero, so the
// pixels match a drawing that accumulates the same way.
void draw_clipped_segment(Screen& screen, const Segment& s, std::uint8_t colour)
{
    const std::int64_t dx = std::llabs(s.x2 - s.x1);
    const std::int64_t dy = std::llabs(s.y2 - s.y1);
    if (dx > dy) {
        const auto slope = static_cast<float>(static_cast<long double>(s.y2 - s.y1) / dx);
        const std::int64_t step = s.x2 < s.x1 ? -1 : 1;
        auto y = static_cast<float>(s.y1);
        for (std::int64_t i = 0, x = s.x1; i <= dx; ++i, x += step) {
            plot_clipped(screen, x, round_half_away(y), colour);
            y = y + slope;
        }
        return;
    }
    float slope = 0;
    std::int64_t step = 1;
    if (dy > 0) {
        slope = static_cast<float>(static_cast<long double>(s.x2 - s.x1) / dy);
        step = s.y2 < s.y1 ? -1 : 1;
    }
    auto x = static_cast<float>(s.x1);
    for (std::int64_t i = 0, y = s.y1; i <= dy; ++i, y += step) {
        plot_clipped(screen, round_half_away(x), y, colour);
        x = x + slope;
    }
}

void draw_segment(Screen& screen, float x1, float y1, float x2, float y2, std::uint8_t colour)
{
    Segment segment{pixel_of(x1), pixel_of(y1), pixel_of(x2), pixel_of(y2)};
    if (clip_segment(segment, screen.view)) draw_clipped_segment(screen, segment, colour);
}

void draw_box_outline(Screen& screen, float x1, float y1, float x2, float y2, std::uint8_t colour)
{
    draw_segment(screen, x1, y1, x2, y1, colour);
    draw_segment(screen, x2, y1, x2, y2, colour);
    draw_segment(screen, x2, y2, x1, y2, colour);
    draw_segment(screen, x1, y2, x1, y1, colour);
}

void fill_box(Screen& screen, float x1, float y1, float x2, float y2, std::uint8_t colour)
{
    std::int64_t left = pixel_of(x1), top = pixel_of(y1), right = pixel_of(x2), bottom = pixel_of(y2);
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const auto& view = screen.view;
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
    screen.graphics_x = x2;
    screen.graphics_y = y2;
    const std::uint8_t ink = drawing_colour(screen, colour);
    switch (shape) {
    case LineShape::line: draw_segment(screen, x1, y1, x2, y2, ink); break;
    case LineShape::box: draw_box_outline(screen, x1, y1, x2, y2, ink); break;
    case LineShape::filled_box: fill_box(screen, x1, y1, x2, y2, ink); break;
    }
}
