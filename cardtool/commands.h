#pragma once
// The card tool's two commands, writing to the given streams and giving
// the exit status.

#include <ostream>

#include "cardtool/arguments.h"

// Cards for each seed of the request: 0, or 2 when no card can be dealt.
int run_cards(const ToolRequest& request, std::ostream& out, std::ostream& err);

// The list report: 0 clean, 1 with warnings, 2 when no card can be dealt
// or the file cannot be read.
int run_check(const Text& file, std::ostream& out, std::ostream& err);
