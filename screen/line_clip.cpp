#include "screen/line_clip.h"

#include <cmath>
#include <limits>

#include "values/numbers.h"

namespace {

bool inside(const ViewRect& view, std::int64_t x, std::int64_t y)
{
    return x >= view.x1 && x <= view.x2 && y >= view.y1 && y <= view.y2;
}

bool beyond_same_edge(const ViewRect& view, const Segment& s)
{
    return (s.x1 < view.x1 && s.x2 < view.x1) || (s.x1 > view.x2 && s.x2 > view.x2) ||
           (s.y1 < view.y1 && s.y2 < view.y1) || (s.y1 > view.y2 && s.y2 > view.y2);
}

// Change of one coordinate per unit of the other; a vertical or horizontal
// run gives an infinity of the change's sign, no change at all gives zero.
double slope(std::int64_t change, std::int64_t run)
{
    if (change == 0) return 0;
    if (run == 0) return change < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return static_cast<double>(change) / static_cast<double>(std::llabs(run));
}

// The border crossing is narrowed to single precision before it is rounded.
std::int64_t crossing(double value)
{
    return round_to_integer32(static_cast<float>(value));
}

// Moves the end point (x, y), which lies outside the view, to where the
// segment towards (other_x, other_y) crosses the border. The edges are tried
// in a fixed order; each falls through to the next when the segment does not
// head in from that side or crosses that edge's line outside the view.
bool move_onto_border(const ViewRect& view, std::int64_t& x, std::int64_t& y, std::int64_t other_x, std::int64_t other_y)
{
    const double sx = slope(other_x - x, other_y - y);
    const double sy = slope(other_y - y, other_x - x);
    if (x > view.x2 && sx < 0) {
        const double cross_y = static_cast<double>(y) + static_cast<double>(x - view.x2) * sy;
        if (cross_y >= view.y1 && cross_y <= view.y2) {
            x = view.x2;
            y = crossing(cross_y);
            return true;
        }
    }
    if (x < view.x1 && sx > 0) {
        const double cross_y = static_cast<double>(y) + static_cast<double>(view.x1 - x) * sy;
        if (cross_y >= view.y1 && cross_y <= view.y2) {
            x = view.x1;
            y = crossing(cross_y);
            return true;
        }
    }
    if (y < view.y1 && sy > 0) {
        const double cross_x = static_cast<double>(x) + static_cast<double>(view.y1 - y) * sx;
        if (cross_x >= view.x1 && cross_x <= view.x2) {
            x = crossing(cross_x);
            y = view.y1;
            return true;
        }
    }
    if (y > view.y2 && sy < 0) {
        const double cross_x = static_cast<double>(x) + static_cast<double>(y - view.y2) * sx;
        if (cross_x >= view.x1 && cross_x <= view.x2) {
            x = crossing(cross_x);
            y = view.y2;
            return true;
        }
    }
    return false;
}

}  // namespace

bool clip_segment(Segment& s, const ViewRect& view)
{
    const bool same_point = s.x1 == s.x2 && s.y1 == s.y2;
    if (inside(view, s.x1, s.y1)) {
        if (same_point) return true;
    } else {
        if (same_point || beyond_same_edge(view, s)) return false;
        if (!move_onto_border(view, s.x1, s.y1, s.x2, s.y2)) return false;
    }
    if (inside(view, s.x2, s.y2)) return true;
    return move_onto_border(view, s.x2, s.y2, s.x1, s.y1);
}
