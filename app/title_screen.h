#pragma once
// The title screen: two balls swinging across the bottom of the page, bars
// and sparks between them, everything above scrolling upwards, the status
// line of the global keys and the header line with the seed.

#include "app/bingo_app.h"
#include "values/text.h"

struct Runtime;

// Runs passes until Space; Escape ends the program.
void run_title_screen(Runtime& runtime, BingoApp& app);
// One pass; true when it read a Space.
bool title_pass(Runtime& runtime, BingoApp& app);

Text title_header(const BingoApp& app);
Text title_status(const BingoApp& app);
Text title_seed(const BingoApp& app);
