#pragma once
// What a list author should know about a list before a race: every place
// where the program will read something other than what the file seems to
// say, with the lines concerned.

#include <cstdint>
#include <string>
#include <vector>

#include "cardtool/list_model.h"
#include "cardtool/list_tape.h"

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

// A cell holds this many characters; a longer text runs into the next one.
inline constexpr std::size_t cell_characters = 15;
// The seed is printed from this column of the title screen's first row.
inline constexpr std::size_t header_characters = 64;
// The description row holds this many characters, from its second column on.
inline constexpr std::size_t description_characters = 79;

// The findings in the order a reader of the file meets them. `failure` is
// what the program tells the player when no card can be dealt, "" otherwise.
std::vector<Finding> list_check(const ListTape& tape, const ListModel& model, const std::string& failure);

// 0 with no warnings, 1 with warnings, 2 when no card can be dealt.
int check_exit_code(const std::vector<Finding>& findings);
