#pragma once
// The card as the program's play screen shows it, drawn by the program's own
// play passes into a page in memory: no window, and a clock that only moves
// when a pass waits for its frame. The picture is taken once the cursor frame
// rests on the centre cell, where play starts, and the grid has faded in;
// no cell is marked. The stripes and the frame's pulse follow the animation,
// which here starts at play, so they show their first moments.

#include <array>
#include <cstdint>
#include <vector>

#include "app/bingo_app.h"
#include "screen/screen.h"

Screen play_screen_picture(const std::array<CardCell, card_cells>& card);

// The page's pixels through its palette: red, green and blue bytes a pixel,
// row by row from the top left.
std::vector<std::uint8_t> page_rgb(const Screen& page);
