#pragma once
// Clipping of a line segment with integer end points to the page's view.

#include <cstdint>

#include "screen/view_rect.h"

struct Segment {
    std::int64_t x1, y1, x2, y2;
};

// Moves end points that lie outside the view onto its border, along the
// segment. False when nothing of the segment remains to be drawn.
bool clip_segment(Segment& segment, const ViewRect& view);
