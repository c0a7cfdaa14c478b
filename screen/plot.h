#pragma once
// Pixel-level helpers shared by lines, circles and the fill: the two rounding
// rules of the drawing layer and the clipped store of one pixel.

#include <cmath>
#include <cstdint>
#include <optional>

#include "screen/screen.h"
#include "values/numbers.h"

// Coordinates are held in single precision and meet the pixel grid with ties
// to the even neighbour, like every other number stored as an integer.
inline std::int32_t pixel_of(float coordinate)
{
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
