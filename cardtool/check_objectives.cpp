/*
 * Holds what the list's author laid out against what the program reads from it, and adds a warning
 * for each mismatch or display problem found. The entry function at the end groups the counted
 * stretch of the tape into records, which are the author's view, while the model's objectives are
 * the program's view; the checks walk one or both. Both views are indices into the same
 * tape.items, so tape and model must belong together, and no_item stands for an item that is not
 * there. The checks share nothing but the findings vector and only append to it, so the order of
 * calls is the order of the findings.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "app/list_markers.h"
#include "cardtool/check_parts.h"
#include "cardtool/check_wording.h"
#include "cardtool/list_records.h"
#include "values/numbers.h"

namespace {

// Walks the half-open range from first to first + count, so a record at item 4 with 3 items gives
// items 4, 5 and 6. Each is quoted on its own, which tells a comma inside an item from the commas
// between items.
std::string items_of(const ListTape& tape, const Record& record)
{
    std::string out;
    for (std::size_t i = record.first; i < record.first + record.count; ++i) {
        if (i != record.first) out += ", ";
        out += quoted(tape.items[i].text);
    }
    return out;
}

// Objectives of the author's layout that the program cannot read as one.
void check_record_shapes(const ListTape& tape, const ListRecords& layout, std::vector<Finding>& findings)
{
    // The style changes only the wording below; both styles are held to the same shape of one text
    // and one description.
    const bool by_line = layout.style == RecordStyle::lines;
    for (const Record& record : layout.records) {
        // The first item is fetched before count is looked at, so a record must hold at least one
        // item. The branches exclude each other: three items with an empty first one are reported
        // for the extra item alone.
        const TapeItem& first = tape.items[record.first];
        const std::string where = "line " + std::to_string(first.line) + ": ";
        if (record.count == 1) {
            // Followed by an empty item, it is read with an empty description,
            // which has its own finding.
            const std::size_t next = record.first + 1;
            if (next < tape.items.size() && tape.items[next].text.empty()) continue;
            findings.push_back(warning(
                FindingKind::text_alone, first.line,
                where + quoted(first.text) + " has no description " + (by_line ? "on its line" : "in its paragraph")));
        } else if (record.count > 2) {
            findings.push_back(warning(FindingKind::extra_items, first.line,
                                       where + (by_line ? "" : "a paragraph of ") + std::to_string(record.count) +
                                           " items (" + items_of(tape, record) +
                                           "): an objective is a text and a description, and a comma inside one "
                                           "of them needs double quotes around it"));
        } else if (first.text.empty()) {
            // Only a record of two items gets here, so the item after the first is this record's
            // own description and not the next record's text.
            findings.push_back(warning(FindingKind::empty_text, first.line,
                                       where + "the text is empty, so the program takes " +
                                           quoted(tape.items[record.first + 1].text) + " as a text"));
        }
    }
}

// Which items begin an objective of the author's layout, and which are the
// second item of one.
struct RecordPlaces {
    // Both vectors are indexed by tape position, one flag per item. A third or later item of a
    // record is set in neither, so an objective that starts on one cannot count as aligned.
    std::vector<bool> first;
    std::vector<bool> second;
};

RecordPlaces places_of(const ListTape& tape, const ListRecords& layout)
{
    RecordPlaces places{std::vector<bool>(tape.items.size()), std::vector<bool>(tape.items.size())};
    for (const Record& record : layout.records) {
        places.first[record.first] = true;
        // A record of one item has no second. Marking first + 1 anyway would flag an item outside
        // the record, or run off the vector when the text is the last item of the tape.
        if (record.count >= 2) places.second[record.first + 1] = true;
    }
    return places;
}

std::string pairing(const ListTape& tape, const ModelObjective& objective)
{
    return line_prefix(tape, objective.text_item) + quoted(model_item_text(tape, objective.text_item)) + " gets " +
           quoted(model_item_text(tape, objective.description_item)) +
           (objective.description_item == no_item ? " (the end of the file)"
                                                  : " (" + line_of(tape, objective.description_item) + ")");
}

// Every objective the program reads from anything but the two items of one
// objective of the author's layout is paired wrongly; each run of them is
// one finding.
void check_pairing(const ListTape& tape, const ListModel& model, const ListRecords& layout,
                   std::vector<Finding>& findings)
{
    const RecordPlaces places = places_of(tape, layout);
    // An objective is aligned when its text begins a record and its description is the very next
    // item. The bounds test comes first because it guards the lookup in places.first.
    const auto aligned = [&](const ModelObjective& objective) {
        const std::size_t text = objective.text_item;
        if (text >= tape.items.size() || !places.first[text] || objective.description_item != text + 1) return false;
        // A text alone followed by an empty item has an empty description, as its author wrote it.
        return places.second[text + 1] || tape.items[text + 1].text.empty();
    };
    // Reading past the list has findings of its own.
    const auto beyond_list = [&](const ModelObjective& objective) {
        return objective.description_item == no_item || objective.description_item >= model.count_stop;
    };
    // With the records (A, a), (B), (C, c), (D), (E, e) the program reads A-a, B-C, c-D and E-e.
    // B-C and c-D make one run, reported at the line of B with two pairs, and E-e, aligned again,
    // closes it.
    std::size_t i = 0;
    while (i < model.objectives.size()) {
        // An objective that leaves the list cannot open a run. The loop below stops only at an
        // aligned one, though, so it can still join a run that is already open.
        if (aligned(model.objectives[i]) || beyond_list(model.objectives[i])) {
            ++i;
            continue;
        }
        std::vector<std::string> pairs;
        const std::int32_t line = line_number(tape, model.objectives[i].text_item);
        // The objective that opened the run is not aligned, so this loop takes at least one, and
        // the outer loop is sure to move on.
        for (; i < model.objectives.size() && !aligned(model.objectives[i]); ++i) {
            pairs.push_back(pairing(tape, model.objectives[i]));
        }
        // Capping comes before the closing line is added, so that line stays visible however long
        // the run is. A run that lasts to the last objective gets no closing line.
        pairs = capped(std::move(pairs));
        if (i < model.objectives.size()) {
            pairs.push_back(line_prefix(tape, model.objectives[i].text_item) +
                            "texts and descriptions are in step again");
        }
        findings.push_back(warning(FindingKind::shifted_pairing, line,
                                   "from line " + std::to_string(line) +
                                       " on, the program pairs each text with the item after it, across lines:",
                                   std::move(pairs)));
    }
}

// Starts after the list's own start marker and compares whole items, so a marker word inside a
// longer text is not reported. The end marker is not in the array because the counted stretch ends
// there.
void check_markers_in_list(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings)
{
    constexpr std::string_view others[] = {list_marker::format, list_marker::header, list_marker::start};
    for (std::size_t i = model.count_start + 1; i < model.count_stop; ++i) {
        const Text& text = tape.items[i].text;
        if (std::find(std::begin(others), std::end(others), text) == std::end(others)) continue;
        findings.push_back(warning(
            FindingKind::marker_in_list, tape.items[i].line,
            line_prefix(tape, i) + quoted(text) + " inside the list is counted and read like any objective item"));
    }
}

void check_odd_count(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings)
{
    if (model.counted_items % 2 == 0) return;
    const std::string end = model.count_end == no_item ? "the end of the file"
                                                       : "\"OBJECTIVES_END\" (" + line_of(tape, model.count_end) + ")";
    const std::string counted = std::to_string(model.counted_items);
    // Dividing by 2.0L keeps the half that an integer division would drop before the rounding.
    // Five items give 2.5 and so 2, seven give 3.5 and so 4: the number of objectives can come out
    // too low or too high.
    const std::string rounded = std::to_string(store_int16(model.counted_items / 2.0L));
    findings.push_back(warning(FindingKind::odd_item_count, 0,
                               "there are " + counted + " non-empty items between \"OBJECTIVES_START\" (" +
                                   line_of(tape, model.count_start) + ") and " + end +
                                   ", an odd number: one text or description has no partner; half of " + counted +
                                   " ends in .5, which the program rounds to the even number " + rounded));
}

void check_empty_descriptions(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings)
{
    for (const ModelObjective& objective : model.objectives) {
        // A description missing because the file ended is left to check_reading_end; this is about
        // an item that exists and is empty. The text item is indexed without a test, here and in
        // check_duplicates and check_long_texts, so text_item must be a real tape position.
        if (objective.description_item == no_item || !tape.items[objective.description_item].text.empty()) continue;
        findings.push_back(warning(FindingKind::empty_description, line_number(tape, objective.text_item),
                                   line_prefix(tape, objective.text_item) +
                                       quoted(tape.items[objective.text_item].text) +
                                       " has an empty description: the program counts it as half an objective"));
    }
}

// Counted items the reading pass never takes: the objectives at the end of
// the list when the count came out short.
void check_never_read(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings)
{
    // Keyed by line, so the details come out in line order with the items of one line joined, and
    // the first key is the line of the finding.
    std::map<std::int32_t, std::string> by_line;
    std::size_t unread = 0;
    for (std::size_t i = model.count_start + 1; i < model.count_stop; ++i) {
        // Both bounds are exclusive: with read_start 10 and read_next 15, items 11 to 14 were
        // taken. If the reading pass has no start, nothing was taken. Empty items are passed over
        // because they are not in the count either.
        const bool taken = model.read_start != no_item && i > model.read_start && i < model.read_next;
        if (taken || tape.items[i].text.empty()) continue;
        ++unread;
        std::string& line = by_line[tape.items[i].line];
        line += (line.empty() ? "" : ", ") + quoted(tape.items[i].text);
    }
    // This also keeps by_line.begin() below from being used on an empty map.
    if (unread == 0) return;
    std::vector<std::string> lines;
    for (const auto& [line, items] : by_line) lines.push_back("line " + std::to_string(line) + ": " + items);
    findings.push_back(warning(FindingKind::never_read, by_line.begin()->first,
                               std::to_string(unread) + " item(s) of the list are never read: the program reads " +
                                   std::to_string(model.objectives.size()) + " objectives and stops before them:",
                               capped(std::move(lines))));
}

// Reading beyond the end marker needs that marker to exist, while running out of file is reported
// with or without it, so one list can get both findings.
void check_reading_end(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings)
{
    if (model.count_end != no_item) {
        std::vector<std::string> past;
        for (std::size_t k = 0; k < model.objectives.size(); ++k) {
            const ModelObjective& objective = model.objectives[k];
            // Reaching the marker itself already counts: with the marker at item 12, an objective
            // with text 11 and description 12 took the marker as its description. The no_item test
            // keeps a missing description from being compared as a position.
            const bool beyond =
                (objective.description_item != no_item && objective.description_item >= model.count_end) ||
                objective.text_item >= model.count_end;
            if (beyond) past.push_back("objective " + std::to_string(k + 1) + ": " + pairing(tape, objective));
        }
        if (!past.empty()) {
            findings.push_back(
                warning(FindingKind::read_past_end_marker, line_number(tape, model.count_end),
                        "the program reads past \"OBJECTIVES_END\" (" + line_of(tape, model.count_end) + "):",
                        capped(std::move(past))));
        }
    }
    if (!model.read_ran_out) return;
    // The file can run out after a text or before one. With 12 objectives in the model, the
    // message names the description of objective 12 in the first case and the start of objective
    // 13 in the second. The test for empty() guards back().
    const bool description_missing = !model.objectives.empty() && model.objectives.back().description_item == no_item;
    const std::string what =
        description_missing ? "where the description of objective " + std::to_string(model.objectives.size()) +
                                  " should be; it stays empty"
                            : "before objective " + std::to_string(model.objectives.size() + 1) +
                                  "; the program keeps the " + std::to_string(model.objectives.size()) + " it has read";
    findings.push_back(warning(FindingKind::list_ends_early, 0,
                               "the file ends " + what + " (the program shows \"Input past end of file\")"));
}

void check_duplicates(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings)
{
    std::map<Text, std::vector<std::int32_t>> lines_of_text;
    for (const ModelObjective& objective : model.objectives) {
        lines_of_text[tape.items[objective.text_item].text].push_back(tape.items[objective.text_item].line);
    }
    for (const ModelObjective& objective : model.objectives) {
        const Text& text = tape.items[objective.text_item].text;
        const auto found = lines_of_text.find(text);
        if (found == lines_of_text.end() || found->second.size() < 2) continue;
        std::string lines;
        for (const std::int32_t line : found->second) lines += (lines.empty() ? "" : ", ") + std::to_string(line);
        findings.push_back(warning(FindingKind::duplicate_text, found->second.front(),
                                   quoted(text) + " is the text of " + std::to_string(found->second.size()) +
                                       " objectives (lines " + lines + "): a card can show it more than once"));
        // Removing the entry makes later objectives with this text find nothing, so each repeated
        // text is reported once.
        lines_of_text.erase(found);
    }
}

void check_long_texts(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings)
{
    for (const ModelObjective& objective : model.objectives) {
        const TapeItem& text = tape.items[objective.text_item];
        // The length is taken in bytes from the raw text, not from its quoted form, where one
        // control byte takes four characters. A text of exactly cell_characters still fits.
        if (text.text.size() <= cell_characters) continue;
        findings.push_back(warning(FindingKind::long_text, text.line,
                                   "line " + std::to_string(text.line) + ": " + quoted(text.text) + " is " +
                                       std::to_string(text.text.size()) + " characters long; a card cell holds " +
                                       std::to_string(cell_characters) + ", so it runs out of its cell"));
    }
}

// What the screen does with a control byte printed inside a text: every pass
// of the card prints the texts again, so each of these acts on every frame.
const char* control_effect(unsigned char byte)
{
    switch (byte) {
    case 7: return "bell";
    case 9: return "tab";
    case 10: return "line feed";
    case 11: return "home";
    case 12: return "clear page";
    case 13: return "carriage return";
    case 28: return "cursor right";
    case 29: return "cursor left";
    case 30: return "cursor up";
    case 31: return "cursor down";
    // The null pointer means no listed effect; control_bytes_in then leaves the byte out, so it
    // causes no finding.
    default: return nullptr;
    }
}

// "\x07 (bell), \x0C (clear page)": each control byte of `text` once.
std::string control_bytes_in(const Text& text)
{
    std::string named;
    std::set<unsigned char> seen;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const char* effect = control_effect(byte);
        // The insertion reports false for a byte met before. Names therefore follow first
        // appearance: the bytes 0C 07 0C give clear page, then bell.
        if (effect == nullptr || !seen.insert(byte).second) continue;
        named += (named.empty() ? "" : ", ") + printable(std::string(1, c)) + " (" + effect + ")";
    }
    return named;
}

void check_control_bytes(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings)
{
    for (const ModelObjective& objective : model.objectives) {
        // Text and description are looked at separately, so one objective can give two findings,
        // each at the line of its own item.
        for (const std::size_t item : {objective.text_item, objective.description_item}) {
            if (item == no_item) continue;
            const TapeItem& field = tape.items[item];
            const std::string named = control_bytes_in(field.text);
            if (named.empty()) continue;
            findings.push_back(warning(FindingKind::control_bytes, field.line,
                                       "line " + std::to_string(field.line) + ": " + quoted(field.text) +
                                           " holds control bytes the screen acts on instead of showing: " + named));
        }
    }
}

}  // namespace

void check_objectives(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings)
{
    // These checks walk the counted stretch or word their findings around it, so they need its
    // start marker. The ones after this block start from the objectives that were read and from
    // the end of reading, and run either way.
    if (model.count_start != no_item) {
        check_markers_in_list(tape, model, findings);
        const ListRecords layout = list_records(tape, model.count_start + 1, model.count_stop);
        // Without a recognised layout there is no author's pairing to compare with, so shapes and
        // pairing go unchecked.
        if (layout.style != RecordStyle::none) {
            check_record_shapes(tape, layout, findings);
            check_pairing(tape, model, layout, findings);
        }
        check_empty_descriptions(tape, model, findings);
        check_odd_count(tape, model, findings);
        check_never_read(tape, model, findings);
    }
    check_reading_end(tape, model, findings);
    check_duplicates(tape, model, findings);
    check_long_texts(tape, model, findings);
    check_control_bytes(tape, model, findings);
}
