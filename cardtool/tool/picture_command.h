#pragma once
// bingo-card FILE SEED --png PICTURE: the card as the play screen shows it,
// written as a PNG file, or to standard output when PICTURE is "-".

#include <ostream>

#include "cardtool/arguments.h"

// 0 when the picture is written, 2 when no card can be dealt, 73 when the
// file cannot be written; the reasons go to `err`. A picture for standard
// output goes to `out`, byte for byte.
int run_picture(const ToolRequest& request, std::ostream& out, std::ostream& err);
