#pragma once
// The phase PlayScreen: the card drawn and driven, pass after pass, until
// Escape (with global keys off) or the window's close button ends it.

#include "app/bingo_app.h"

struct Runtime;

// The page is cleared and the selection, grid shade and global-key state
// start afresh.
void enter_play_screen(Runtime& runtime, BingoApp& app);
// One pass: draw, pulse, keys, frame tick, present.
void play_pass(Runtime& runtime, BingoApp& app);
// Never returns: the program ends from inside a pass.
[[noreturn]] void run_play_screen(Runtime& runtime, BingoApp& app);
