#pragma once
// The bingo card program from the opening of its page to its end: the
// intro, the prompts until a list gives a card, the title screen and play.

#include "app/bingo_app.h"

struct Runtime;

// The whole application; the key-state query is bound already
// (runtime.hooks.get_key_state). `global_keys`: the player's keys for the
// card's global keys. Leaves only through ProgramStop.
void run_bingo(Runtime& runtime, const GlobalKeySet& global_keys = default_global_keys());
// The same with the state supplied by the caller, so a test can look at it
// after the run.
void run_bingo_with(Runtime& runtime, BingoApp& app, const GlobalKeySet& global_keys = default_global_keys());
