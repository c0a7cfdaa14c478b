#pragma once
// Dealing the card: 25 distinct objectives drawn from the seeded generator,
// so that the same file and the same seed always give the same card.

#include "app/bingo_app.h"

struct Runtime;

// Fills deal_picks and the cells' texts and descriptions. Needs at least 25
// objectives; with fewer it leaves the card alone (there is no such card),
// and the caller has told the player so instead.
void deal_card(Runtime& runtime, BingoApp& app);
