#pragma once
// Seeds that deal a card an earlier seed already dealt. Seeding keeps only
// 16 bits folded from a seed's floating-point pattern, so seeds far apart
// can start the generator in the same state (32 and 8193 do): the 65,536
// seeds give only 31,672 states, and no list deals more different cards.
//
// Two cards are the same when the player cannot tell them apart: every cell
// shows the same text and description. Objectives that share both are one
// objective for this, so a list that repeats an objective can deal the same
// card from other objective numbers too. Each card is kept as its 25 cells'
// objective numbers in a hash table, so a whole range of seeds costs one
// look-up a card.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/bingo_app.h"

struct RepeatedCards {
    // For objective n, at reads_as[n - 1], the first objective of the list
    // with the same text and description.
    std::vector<std::int16_t> reads_as;
    // Each card dealt so far, as its cells' objectives (taken through
    // reads_as, two bytes each), with the first seed that dealt it.
    std::unordered_map<std::string, std::int16_t> first_seed;
};

RepeatedCards repeated_cards_for(const std::vector<Objective>& objectives);

// Notes the card `picks` dealt for `seed`; gives the first seed that dealt
// the same card before, if one did.
std::optional<std::int16_t> repeated_cards_note(RepeatedCards& cards,
                                                const std::array<std::int16_t, card_cells>& picks, std::int16_t seed);
