#pragma once
// bingo-card FILE SEED --png PICTURE: the card as the play screen shows it,
// written as a PNG file.

#include <ostream>

#include "cardtool/arguments.h"

// 0 when the picture is written, 2 when no card can be dealt, 73 when the
// file cannot be written; the reasons go to `err`.
int run_picture(const ToolRequest& request, std::ostream& err);
