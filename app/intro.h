#pragma once
// The intro: a box that grows and brightens for two seconds, a white flash
// of 0.3 seconds, two shaded bands and the title texts.

#include "app/bingo_app.h"

struct Runtime;

void intro_grow(Runtime& runtime, BingoApp& app);
void intro_flash(Runtime& runtime, BingoApp& app);
void intro_bands(Runtime& runtime, BingoApp& app);
void intro_text(Runtime& runtime, BingoApp& app);

// The clock counts seconds since midnight and starts again from 0 there, so a
// deadline taken just before midnight would never come; a time more than
// half a day below the deadline has passed midnight and counts as past it.
bool deadline_passed(float now, double deadline);
