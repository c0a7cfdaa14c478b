#pragma once
// Drawing the card: the grid with its stripes, the pulsing cursor frame that
// glides to the selected cell, the cell texts in their mark colours and the
// selected objective's description. The page is cleared once when play
// begins; every pass draws over the one before.

#include "app/bingo_app.h"

struct Runtime;

// The grid, the stripes, the cursor (through draw_cursor) and the bottom line.
void draw_grid(Runtime& runtime, BingoApp& app);
// Erases the frame, moves it one step towards the selected cell, draws it.
void draw_cursor(Runtime& runtime, BingoApp& app);
// The description line when the selection changed, then the 25 cell texts.
void draw_cell_texts(Runtime& runtime, BingoApp& app);

// Where the frame comes to rest for cell n. It never reaches target_x: its
// x keeps the remainder 5 modulo 8 while every target_x has the remainder 2.
struct PixelPlace {
    int x;
    int y;
};
PixelPlace cursor_rest(int cell);

struct TextPlace {
    int row;
    int column;
};
TextPlace cell_text_place(int cell);
