#pragma once
// The card tool's commands, writing to the given streams and giving the
// exit status (cardtool/exit_status.h).

#include <ostream>

#include "cardtool/arguments.h"
#include "cardtool/card_source.h"

// Loads the list for dealing; false, with the reasons written to `err`, when
// no card can be dealt from it.
bool load_for_cards(CardSource& source, const Text& file, std::ostream& err);

// The cards for each seed of the request, as text, JSON or boards: 0, or 2
// when no card can be dealt. Pictures are written by run_picture.
int run_cards(const ToolRequest& request, std::ostream& out, std::ostream& err);

// The list report: 0 clean, 1 with warnings, 2 when no card can be dealt
// or the file cannot be read.
int run_check(const Text& file, std::ostream& out, std::ostream& err);
