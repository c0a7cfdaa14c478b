#pragma once
// Pixel-level helpers shared by lines, circles and the fill: the two rounding
// rules of the drawing layer, the clipped store of one pixel and the
// pixel-by-pixel walk along a clipped segment.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "screen/line_clip.h"
#include "screen/screen.h"
#include "values/numbers.h"

// Coordinates are held in single precision and meet the pixel grid with ties
// to the even neighbour, like every other number stored as an integer. Whole
// numbers, which most drawings use, are their own pixel and skip the general
// rounding.
inline std::int32_t pixel_of(float coordinate)
{
    if (std::fabs(coordinate) < 0x1p24f) {
        const auto whole = static_cast<std::int32_t>(coordinate);
        if (static_cast<float>(whole) == coordinate) return whole;
    }
    return round_to_integer32(coordinate);
}

// Halves away from zero, as the inner points of sloped lines and circles need.
// The addition happens in double precision, where v + 0.5 of a float is exact.
// Values beyond any page (and NaN) give the most negative integer, which every
// clip test rejects, instead of an undefined conversion.
inline std::int64_t round_half_away(double value)
{
    constexpr double limit = 0x1p62;
    if (!(std::fabs(value) < limit)) return INT64_MIN;
    return static_cast<std::int64_t>(value >= 0 ? std::trunc(value + 0.5) : std::trunc(value - 0.5));
}

inline bool in_view(const Screen& screen, std::int64_t x, std::int64_t y)
{
    return x >= screen.view.x1 && x <= screen.view.x2 && y >= screen.view.y1 && y <= screen.view.y2;
}

inline void plot_clipped(Screen& screen, std::int64_t x, std::int64_t y, std::uint8_t colour)
{
    if (in_view(screen, x, y)) screen.at(static_cast<int>(x), static_cast<int>(y)) = colour;
}

// The colour a drawing stores: the one given or the foreground, cut to 8 bits.
inline std::uint8_t drawing_colour(const Screen& screen, std::optional<std::uint32_t> colour)
{
    return static_cast<std::uint8_t>(colour.value_or(screen.foreground) & 0xFF);
}

// Steps one pixel at a time along the longer axis of a segment clipped to the
// view; the other coordinate is a single-precision accumulator rounded with
// halves away from zero, so the pixels match a drawing that accumulates the
// same way. Lines along a row or a column take quicker ways to the same pixels.
inline void walk_segment(Screen& screen, const Segment& s, std::uint8_t colour)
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
