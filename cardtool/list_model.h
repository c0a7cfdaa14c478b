#pragma once
// The loader's two passes replayed over the items of a list. Each value the
// program ends up with keeps the number of the item it came from, so that a
// report can say which line became which text and which lines are never read.
// The replay follows the loader step by step; the tests and the fuzz target
// hold the two against each other.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "app/objective_loader.h"
#include "cardtool/list_tape.h"

// No item: a marker that was not found, or a value read past the end of the file.
inline constexpr std::size_t no_item = std::numeric_limits<std::size_t>::max();

struct ModelObjective {
    std::size_t text_item = no_item;
    // no_item when the file ended before it; the description is "" then.
    std::size_t description_item = no_item;
};

inline constexpr std::size_t header_item_count = 5;
// The header items the title screen shows: the game name, the author and the version.
inline constexpr std::array<std::size_t, 3> shown_header_slots{0, 2, 4};

struct ListModel {
    LoadResult result = LoadResult::loaded;
    // Counting pass.
    std::size_t format_marker = no_item;  // "BDATA_V1"
    std::size_t header_marker = no_item;  // "GAMENAME"
    // Game name, unused, author, unused, version.
    std::array<std::size_t, header_item_count> header_items{no_item, no_item, no_item, no_item, no_item};
    std::size_t count_start = no_item;  // "OBJECTIVES_START"
    std::size_t count_end = no_item;    // "OBJECTIVES_END"
    // The counted stretch is the items after count_start and before count_stop.
    std::size_t count_stop = 0;
    std::int32_t counted_items = 0;  // the non-empty ones
    // Reading pass.
    std::size_t read_start = no_item;  // the first "OBJECTIVES_START" of the file
    std::vector<ModelObjective> objectives;
    // The first item the reading pass did not take.
    std::size_t read_next = 0;
    // The reading pass met the end of the file before its last objective.
    bool read_ran_out = false;
};

ListModel list_model_build(const ListTape& tape);

// The text of an item, "" for no_item.
const Text& model_item_text(const ListTape& tape, std::size_t item);

// The number of objectives the program ends up with.
inline std::int16_t model_objective_count(const ListModel& model)
{
    return static_cast<std::int16_t>(model.objectives.size());
}
