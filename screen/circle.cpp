#include <cmath>
#include <cstdlib>

#include "screen/drawing.h"
#include "screen/page_errors.h"
#include "screen/plot.h"

namespace {

constexpr double pi = 3.141592653589793;
// Pixels of the 640 x 240 graphics page are 6/5 as tall as wide, so circles
// are squashed vertically to look round.
constexpr double page_aspect = 5.0 / 6.0;
static_assert(page_aspect == 0.8333333333333334);

struct Offset {
    std::int64_t x, y;
};

struct Centre {
    std::int64_t x, y;
};

// One offset of the quarter walk, mirrored into all four quarters.
void plot_mirrored(Screen& screen, Centre centre, Offset p, std::uint8_t colour)
{
    plot_clipped(screen, centre.x + p.x, centre.y + p.y, colour);
    plot_clipped(screen, centre.x - p.x, centre.y + p.y, colour);
    plot_clipped(screen, centre.x - p.x, centre.y - p.y, colour);
    plot_clipped(screen, centre.x + p.x, centre.y - p.y, colour);
}

bool wholly_outside(const Screen& screen, double x, double y, double rx, double ry)
{
    const auto& view = screen.view;
    return view.x1 > x + rx + 0.5 || view.y1 > y + ry + 0.5 || x - rx - 0.5 > view.x2 || y - ry - 0.5 > view.y2;
}

// Walks the quarter from angle 0 down to -pi/2 by rotating a unit vector, and
// plots only the points where the walk leaves the 3 x 3 neighbourhood of the
// last plotted point (plus the last point), so steep parts of the arc do not
// write the same pixels over and over.
void walk_quarter(Screen& screen, Centre centre, double r, double rx, double ry, std::uint8_t colour)
{
    const auto steps = static_cast<std::int64_t>(std::trunc(2 * pi * r / 4 + 0.5));
    const double delta = steps > 0 ? (pi / 2) / static_cast<double>(steps) : 0;
    const double sin_delta = std::sin(delta);
    const double cos_delta = std::cos(delta);
    double c = 1;
    double s = 0;
    Offset last{};
    Offset pending{};
    for (std::int64_t i = 0; i <= steps; ++i) {
        const Offset p{static_cast<std::int64_t>(std::trunc(c * rx + 0.5)),
                       static_cast<std::int64_t>(std::trunc(s * ry - 0.5))};
        if (i == 0) {
            plot_mirrored(screen, centre, p, colour);
            last = pending = p;
        } else if (std::llabs(p.x - last.x) <= 1 && std::llabs(p.y - last.y) <= 1) {
            pending = p;
        } else {
            plot_mirrored(screen, centre, pending, colour);
            last = pending;
            pending = p;
        }
        if (i < steps) {
            const double next_c = c * cos_delta + s * sin_delta;
            s = s * cos_delta - c * sin_delta;
            c = next_c;
        }
    }
    plot_mirrored(screen, centre, pending, colour);
}

}  // namespace

void screen_circle(Screen& screen, double x, double y, double radius, std::optional<std::uint32_t> colour)
{
    if (screen_refuses_drawing(screen)) return;
    screen.graphics_x = static_cast<float>(x);
    screen.graphics_y = static_cast<float>(y);
    const double r = std::fabs((x + radius) - x);
    const double rx = r;
    const double ry = r * page_aspect;
    if (wholly_outside(screen, x, y, rx, ry)) return;
    // The walk takes about one step per pixel of arc: beyond this radius (and
    // for an infinite or undefined one) it would stall the program for seconds
    // to days, so such a circle is not drawn. No page comes near this size.
    constexpr double largest_radius = 0x1p24;
    if (!(r <= largest_radius)) return;
    const Centre centre{round_half_away(x), round_half_away(y)};
    walk_quarter(screen, centre, r, rx, ry, drawing_colour(screen, colour));
}
