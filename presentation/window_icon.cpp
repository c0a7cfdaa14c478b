#include "presentation/window_icon.h"

#include <string_view>

namespace {

// What each character of the picture stands for; a blank is transparent.
struct IconInk {
    char symbol;
    std::uint8_t colour;  // default palette entry
};

constexpr std::array<IconInk, 7> icon_inks{{
    {'k', 0},   // black: the card's edge and the ball's rim
    {'w', 15},  // white: the cells and the ball's number spot
    {'g', 7},   // light grey: the grid lines
    {'r', 12},  // bright red: the card's header band
    {'b', 1},   // blue: marked cells and the ball's number
    {'y', 14},  // yellow: the ball
    {' ', 0},   // transparent
}};

// The picture, one string per row.
constexpr std::array<std::string_view, window_icon_size> icon_rows{{
    "                                ",
    " kkkkkkkkkkkkkkkkkkkkkkk        ",
    " krrrrrrrrrrrrrrrrrrrrrk        ",
    " krrrrrrrrrrrrrrrrrrrrrk        ",
    " krrrrrrrrrrrrrrrrrrrrrk        ",
    " krrrrrrrrrrrrrrrrrrrrrk        ",
    " krrrrrrrrrrrrrrrrrrrrrk        ",
    " kkkkkkkkkkkkkkkkkkkkkkk        ",
    " kwwwwgwwwgwwwgwwwgwwwwk        ",
    " kwbbbgwwwgbbbgwwwgwwwwk        ",
    " kwbbbgwwwgbbbgwwwgwwwwk        ",
    " kwbbbgwwwgbbbgwwwgwwwwk        ",
    " kwgggggggggggggggggggwk        ",
    " kwwwwgbbbgwwwgwwwgwwwwk        ",
    " kwwwwgbbbgwwwgwwwgwwwwk        ",
    " kwwwwgbbbgwwwgwwwgwwwwk        ",
    " kwgggggggggggggggggggwk        ",
    " kwwwwgwwwgbbbgwwwgbbbwk        ",
    " kwwwwgwwwgbbbgwwwgbbbwkkkkk    ",
    " kwwwwgwwwgbbbgwwwgbbkkyyyyykk  ",
    " kwgggggggggggggggggkkyyyyyyykk ",
    " kwwwwgwwwgwwwgbbbgwkyyyyyyyyyk ",
    " kwwwwgwwwgwwwgbbbgkyyywwwwwyyyk",
    " kwwwwgwwwgwwwgbbbgkyyywwbwwyyyk",
    " kwggggggggggggggggkyyywwbwwyyyk",
    " kwwwwgwwwgwwwgwwwgkyyywwbwwyyyk",
    " kwwwwgwwwgwwwgwwwgkyyywwwwwyyyk",
    " kwwwwgwwwgwwwgwwwgwkyyyyyyyyyk ",
    " kwwwwgwwwgwwwgwwwgwkkyyyyyyykk ",
    " kkkkkkkkkkkkkkkkkkkkkkyyyyykk  ",
    "                       kkkkk    ",
    "                                ",
}};

constexpr bool rows_are_square()
{
    for (std::string_view row : icon_rows) {
        if (row.size() != window_icon_size) return false;
    }
    return true;
}
static_assert(rows_are_square(), "every icon row is 32 pixels wide");

constexpr std::uint8_t colour_of(char symbol)
{
    for (const IconInk& ink : icon_inks) {
        if (ink.symbol == symbol) return ink.colour;
    }
    return 0;
}

}  // namespace

WindowIcon make_window_icon()
{
    WindowIcon icon;
    for (int y = 0; y < window_icon_size; ++y) {
        for (int x = 0; x < window_icon_size; ++x) {
            const char symbol = icon_rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            const int index = y * window_icon_size + x;
            icon.pixels[static_cast<std::size_t>(index)] = colour_of(symbol);
            if (symbol != ' ') icon.mask[static_cast<std::size_t>(index / 8)] |= static_cast<std::uint8_t>(0x80 >> (index % 8));
        }
    }
    return icon;
}
