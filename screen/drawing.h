#pragma once
// Points, lines, boxes, circles and flood fill on the page, all clipped to its view.

#include <optional>

#include "screen/screen.h"

enum class LineShape { line = 0, box = 1, filled_box = 2 };

void screen_pset(Screen& screen, float x, float y, std::optional<std::uint32_t> colour = std::nullopt);
void screen_line(Screen& screen, float x1, float y1, float x2, float y2,
                 std::optional<std::uint32_t> colour = std::nullopt, LineShape shape = LineShape::line);
void screen_circle(Screen& screen, double x, double y, double radius,
                   std::optional<std::uint32_t> colour = std::nullopt);
// The relative form: (dx, dy) is an offset from the graphics cursor.
void screen_paint_relative(Screen& screen, float dx, float dy, std::optional<std::uint32_t> colour = std::nullopt,
                           std::optional<std::uint32_t> border = std::nullopt);
