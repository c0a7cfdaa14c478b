#pragma once
// Where the loader took each value from: which item of the list became a
// marker, a header field, an objective's text or its description, and where
// each pass stopped. The loader fills one when it is handed one; the program
// hands it none, the card tool's list check reads it to point at lines.
// Items are numbered from 0 in the order the field reader hands them out
// after an open, so both passes number the same items alike.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// No item: a marker that was not found, or a value read past the end of the file.
inline constexpr std::size_t no_item = std::numeric_limits<std::size_t>::max();

struct ObjectiveItems {
    std::size_t text_item = no_item;
    // no_item when the file ended before it; the description is "" then.
    std::size_t description_item = no_item;
};

inline constexpr std::size_t header_item_count = 5;

struct LoadRecord {
    // Counting pass.
    std::size_t format_marker = no_item;  // "BDATA_V1"
    std::size_t header_marker = no_item;  // "GAMENAME"
    // Game name, unused, author, unused, version.
    std::array<std::size_t, header_item_count> header_items{no_item, no_item, no_item, no_item, no_item};
    std::size_t count_start = no_item;  // "OBJECTIVES_START"
    std::size_t count_end = no_item;    // "OBJECTIVES_END"
    // Once the count is done, the counted stretch is the items after
    // count_start and before count_stop; 0 while it is not.
    std::size_t count_stop = 0;
    std::int32_t counted_items = 0;  // the non-empty ones
    // The first item the counting pass did not read.
    std::size_t count_next = 0;
    // Reading pass.
    std::size_t read_start = no_item;  // the first "OBJECTIVES_START" of the file
    std::vector<ObjectiveItems> objectives;
    // The first item the reading pass did not take.
    std::size_t read_next = 0;
    // The reading pass met the end of the file before its last objective.
    bool read_ran_out = false;
};
