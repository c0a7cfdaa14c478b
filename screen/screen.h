#pragma once
// The page the application draws into: 8-bit colour numbers, one per pixel,
// with the page's own 256-entry palette, its text state and graphics state.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "screen/view_rect.h"

struct ErrorState;

inline constexpr std::uint16_t mode_text = 0;      // the start-up 80x25 text page
inline constexpr std::uint16_t mode_graphics = 13;  // the 256-colour graphics page

enum class PrintMode { fill_background };

using Palette = std::array<std::uint32_t, 256>;

struct Screen {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t mode = mode_graphics;
    std::vector<std::uint8_t> pixels;  // width * height colour numbers, row by row
    Palette palette{};                 // 0xAARRGGBB, alpha always 0xFF
    std::uint32_t foreground = 15;
    std::uint32_t background = 0;
    PrintMode print_mode = PrintMode::fill_background;
    std::int16_t cursor_row = 1;
    std::int16_t cursor_column = 1;
    std::int16_t print_top = 1;
    std::int16_t print_bottom = 29;
    std::uint8_t line_end_pending = 0;
    ViewRect view;  // clipping rectangle, corners inclusive
    float graphics_x = 0;
    float graphics_y = 0;
    // Pending-error state shared with every other service; never null once
    // the page is made by make_page.
    ErrorState* errors = nullptr;
    // Sounds the bell of control code 7 (tone and pause); empty means silent.
    std::function<void()> bell;

    int text_rows() const { return height / 8; }
    int text_columns() const { return width / 8; }
    std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A new page with every field at its opening value: pixels 0, the default
// palette, cursor at 1,1, view the whole page, graphics cursor at its centre.
// mode_text makes the start-up text page (80x25 cells shown as 640x400).
Screen make_page(std::uint16_t width, std::uint16_t height, std::uint16_t mode, ErrorState* errors);
