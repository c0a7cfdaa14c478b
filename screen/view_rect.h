#pragma once
// The page's view: the rectangle that every drawing service clips to.

#include <cstdint>

// Corners x1, y1 (top left) and x2, y2 (bottom right), both inclusive.
struct ViewRect {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const ViewRect&) const = default;
};
