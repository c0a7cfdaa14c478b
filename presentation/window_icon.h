#pragma once
// The program's window icon: a bingo card with a few marked cells and a
// bingo ball, 32 by 32 pixels in colour numbers of the default palette, with
// a transparency mask.

#include <array>
#include <cstdint>

inline constexpr int window_icon_size = 32;

struct WindowIcon {
    // Colour numbers, row by row from the top.
    std::array<std::uint8_t, window_icon_size * window_icon_size> pixels{};
    // One bit a pixel, most significant bit first, 1 where the icon is opaque.
    std::array<std::uint8_t, window_icon_size * window_icon_size / 8> mask{};
};

WindowIcon make_window_icon();
