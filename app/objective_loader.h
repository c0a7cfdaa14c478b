#pragma once
// Reading the objective file: a counting pass finds the format marker, the
// header and the number of objectives, a reading pass fills the list.
// A failure that would come back after every "Yes" ends the loading after
// its first dialog instead, so the player can name another file.

#include <cstdint>

#include "app/bingo_app.h"
#include "values/text.h"

struct LoadRecord;
struct Runtime;

enum class LoadResult {
    loaded,       // both passes ran; objective_count says how many were read
    cannot_open,  // the file could not be opened; no objectives
    cannot_read,  // a read failed; objective_count holds what was read before it
    too_long,     // more items than the 16-bit count can hold; no objectives
};

// A card needs this many distinct objectives.
inline constexpr std::int16_t objectives_per_card = card_cells;

// Reads objective_file_name into objectives, objective_count and the header
// fields. File number 1 is closed again on every way out. Given a record,
// notes there which item of the file became which value (app/load_record.h).
LoadResult load_objectives(Runtime& runtime, BingoApp& app, LoadRecord* record = nullptr);

// What the prompts' area tells the player when no card can be dealt from
// what was loaded; empty when a card can be dealt.
Text load_failure_message(LoadResult result, std::int16_t objective_count);
