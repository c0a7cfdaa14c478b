/*
 * Works out whether a list is laid out by lines or by paragraphs. The items are first grouped into
 * lines, and both layouts are then tried on those same lines, single lines before paragraphs. A
 * layout is accepted when more than half of its records hold two items; otherwise the result has
 * no style and no records.
 */
#include "cardtool/list_records.h"

namespace {

// The lines as the reader splits them: every item of a line but its last
// was ended by a comma. A quoted item may span several lines of the file.
std::vector<Record> lines_of(const ListTape& tape, std::size_t from, std::size_t to)
{
    std::vector<Record> lines;
    std::size_t start = from;
    for (std::size_t i = from; i < to; ++i) {
        // The second test closes the last line even if a comma ended its item; without it those
        // items would be lost.
        if (!tape.items[i].ends_at_comma || i + 1 == to) {
            lines.push_back({start, i + 1 - start});
            start = i + 1;
        }
    }
    return lines;
}

bool blank(const ListTape& tape, const Record& record)
{
    for (std::size_t i = record.first; i < record.first + record.count; ++i) {
        if (!tape.items[i].text.empty()) return false;
    }
    return true;
}

std::vector<Record> without_blanks(const ListTape& tape, const std::vector<Record>& lines)
{
    std::vector<Record> kept;
    for (const Record& line : lines) {
        if (!blank(tape, line)) kept.push_back(line);
    }
    return kept;
}

// Runs of non-blank lines, parted by blank ones.
std::vector<Record> paragraphs_of(const ListTape& tape, const std::vector<Record>& lines)
{
    std::vector<Record> paragraphs;
    bool open = false;
    for (const Record& line : lines) {
        if (blank(tape, line)) {
            open = false;
        } else if (open) {
            // The count reaches from the paragraph's first item to this line's last: a line of
            // item 4 followed by one of item 5 becomes first 4, count 2.
            paragraphs.back().count = line.first + line.count - paragraphs.back().first;
        } else {
            paragraphs.push_back(line);
            open = true;
        }
    }
    return paragraphs;
}

bool mostly_pairs(const std::vector<Record>& records)
{
    std::size_t pairs = 0;
    for (const Record& record : records) pairs += record.count == 2 ? 1 : 0;
    // Half is not enough: 3 of 5 pass, 2 of 4 do not. With no records 0 > 0 is false, so an empty
    // range has no layout.
    return pairs * 2 > records.size();
}

}  // namespace

ListRecords list_records(const ListTape& tape, std::size_t from, std::size_t to)
{
    const std::vector<Record> lines = lines_of(tape, from, to);
    std::vector<Record> records = without_blanks(tape, lines);
    if (mostly_pairs(records)) return {RecordStyle::lines, std::move(records)};
    // Starts again from the unfiltered lines, because the blank ones are what part the paragraphs.
    records = paragraphs_of(tape, lines);
    if (records.size() > 1 && mostly_pairs(records)) return {RecordStyle::paragraphs, std::move(records)};
    return {};
}
