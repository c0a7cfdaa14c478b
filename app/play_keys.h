#pragma once
// The card's keys: the arrows move the selection (wrapping round the card),
// Enter and Space switch their own mark on and off, Escape ends the program.

#include <cstdint>

#include "app/bingo_app.h"

struct Runtime;

enum class PlayAction { none, move_left, move_right, move_up, move_down, mark_enter, mark_space, escape };

// The action of a key text of key_read; none for every other text.
PlayAction play_action(const Text& key);
// The cell a move leads to from cell 1 to 25.
std::int16_t cell_after_move(std::int16_t cell, PlayAction move);
// The mark after Enter (mark_enter) or Space (mark_space).
MarkState mark_after(MarkState mark, PlayAction key);

// Acts on current_key: at most one move or mark per pass.
void handle_play_key(Runtime& runtime, BingoApp& app);
