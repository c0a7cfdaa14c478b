#pragma once
// A card as a custom board for web bingo boards: one line, a JSON array of
// the 25 cells row by row from the top left, each an object whose "name" is
// the cell's text as the player reads it (code page 437, in UTF-8):
//   [{"name":"Single line"},{"name":"Double"}, ... 25 objects]

#include <string>

#include "app/bingo_app.h"

std::string board_json(const BingoApp& app);
