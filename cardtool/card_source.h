#pragma once
// Cards exactly as the program deals them: the list is read by the
// program's own loader into the program's own state, and each card is dealt
// by its own dealer from a generator seeded as the "Seed" prompt seeds it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bingo_app.h"
#include "app/load_record.h"
#include "app/objective_loader.h"
#include "platform/runtime.h"

// The message of an error dialog the loader showed, and how many times in a row.
struct ShownError {
    std::string message;
    int times = 1;
};

struct CardSource {
    Runtime runtime;
    BingoApp app;
    LoadResult result = LoadResult::loaded;
    // Which item of the list became which value, as the loader noted it.
    LoadRecord record;
    std::vector<ShownError> errors;

    // A page in memory for the loader's messages and dialogs answered Yes,
    // their messages kept in `errors`.
    CardSource();
    CardSource(const CardSource&) = delete;
    CardSource& operator=(const CardSource&) = delete;
};

// Loads the list once; each card is then dealt from it.
void card_source_load(CardSource& source, const Text& file_name);

// What the program tells the player when no card can be dealt, else "".
Text card_source_failure(const CardSource& source);

// The card for `seed`, as a fresh program run deals it after the prompts.
// Only when card_source_failure is "".
const std::array<CardCell, card_cells>& card_source_deal(CardSource& source, std::int16_t seed);
