#pragma once
// The card tool's model of a list: the program's own loader run over it,
// with the item each value came from as the loader noted it
// (app/load_record.h), so that a report can say which line became which text
// and which lines are never read. The items are the tape's: the loader and
// the tape number the field reader's items alike; the tests and the fuzz
// target hold the two against each other.

#include <array>
#include <cstddef>
#include <cstdint>

#include "app/load_record.h"
#include "app/objective_loader.h"
#include "cardtool/card_source.h"
#include "cardtool/list_tape.h"

// The items of one objective, as the loader took them.
using ModelObjective = ObjectiveItems;

// The header items the title screen shows: the game name, the author and the version.
inline constexpr std::array<std::size_t, 3> shown_header_slots{0, 2, 4};

// The loader's record with its result. For a list the program refuses as too
// long, the count goes on where the program stopped, so that the list is
// described as it is.
struct ListModel : LoadRecord {
    LoadResult result = LoadResult::loaded;
};

// The model of the list `loaded` read, with the tape read from the same file.
ListModel list_model_build(const ListTape& tape, const CardSource& loaded);

// The same, with the list read by the program's loader once more.
ListModel list_model_build(const ListTape& tape);

// The text of an item, "" for no_item.
const Text& model_item_text(const ListTape& tape, std::size_t item);

// The number of objectives the program ends up with.
inline std::int16_t model_objective_count(const ListModel& model)
{
    return static_cast<std::int16_t>(model.objectives.size());
}
