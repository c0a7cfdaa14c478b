#pragma once
// One thing the list check tells a list's author: what kind of finding it
// is, how grave, the line it is about, its message and its details.

#include <cstdint>
#include <string>
#include <vector>

enum class FindingKind {
    // Markers and header.
    format_marker_missing,  // no "BDATA_V1"
    header_marker_missing,  // no "GAMENAME" after it
    marker_near_miss,       // an item that looks like a marker that was not found
    header_cut_short,       // the file ends inside the five header items
    header_takes_marker,    // a header value is a marker or a label: a header line is missing
    start_marker_missing,   // no "OBJECTIVES_START" after the header
    read_from_other_start,  // the reading pass starts at an earlier "OBJECTIVES_START"
    end_marker_missing,     // no "OBJECTIVES_END"
    // The objective list.
    marker_in_list,  // a marker counted and read as an objective item
    // Stray items in the list:
    odd_item_count,     // one text or description without a partner
    empty_description,  // counts as half an objective
    empty_text,         // a line whose text is empty
    text_alone,         // a text without description on its line, in a list of one objective a line
    extra_items,        // more than two items on a line: a comma outside quotes
    shifted_pairing,    // texts paired with the wrong descriptions from some line on
    never_read,         // counted items the reading pass does not reach
    read_past_end_marker,
    list_ends_early,  // the reading pass meets the end of the file
    duplicate_text,
    long_text,    // more than a card cell holds
    long_header,  // runs under the seed on the title screen
    control_bytes,  // a text or description holds bytes the screen acts on instead of showing
    code_page_437_bytes,  // a text, description or shown header item holds bytes above 127, drawn as code page 437
    long_description,     // more than the description row holds
    // Not read, as the format intends: before and between the markers, after the list.
    skipped_items,
    // No card.
    no_card,
};

enum class Severity { note, warning, fatal };

struct Finding {
    FindingKind kind;
    Severity severity;
    std::int32_t line = 0;  // 0 when the finding is about no single line
    std::string message;
    std::vector<std::string> details;
};
