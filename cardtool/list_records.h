#pragma once
// How the author laid out the objective list, guessed from its shape: one
// objective a line ("text","description"), or one a paragraph (a text line
// and a description line, with empty lines between objectives). Knowing the
// layout, the check can say which objective lacks a description or has one
// item too many, and where the program's pairing leaves the author's.

#include <cstddef>
#include <vector>

#include "cardtool/list_tape.h"

enum class RecordStyle {
    none,        // no layout holds for most of the list
    lines,       // one objective a line
    paragraphs,  // one objective a paragraph
};

// The items of one objective as the author laid it out: items first to
// first + count - 1.
struct Record {
    std::size_t first;
    std::size_t count;
};

struct ListRecords {
    RecordStyle style = RecordStyle::none;
    std::vector<Record> records;  // empty lines and paragraphs left out
};

// The layout of items [from, to): the first of lines and paragraphs in which
// most records hold exactly two items.
ListRecords list_records(const ListTape& tape, std::size_t from, std::size_t to);
