#pragma once
// The items of an objective list as the program's field reader gives them,
// each with the line it starts on and whether a comma ended it, so a report
// can point at lines and tell a one-line objective from a text alone.

#include <cstdint>
#include <vector>

#include "values/text.h"

struct TapeItem {
    Text text;
    // Counted the way an editor counts: LF, CR LF and a lone CR each end a line.
    std::int32_t line = 1;
    // A comma ended the item, so the next one stands on the same line.
    bool ends_at_comma = false;
};

struct ListTape {
    // The file the items were read from.
    Text file_name;
    std::vector<TapeItem> items;
    // The error that kept the file from opening (no items then), or 0.
    std::uint32_t open_error = 0;
    // The error of a read that failed after the last item, or 0 when the
    // items simply ran out at the end of the data.
    std::uint32_t read_error = 0;
};

// Reads every item of the file from its start to the end of its data.
ListTape list_tape_read(const Text& file_name);
