// What the player sees of each text and description, and of the header:
// bytes above 127 come out as code page 437 characters, whatever the
// author's editor showed, and a description longer than its row does not
// appear on it.
#include <algorithm>

#include "cardtool/check_parts.h"
#include "cardtool/check_wording.h"

namespace {

bool holds_high_bytes(const Text& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
}

// `screen` is where the player reads the item: the card or the title screen.
void check_high_bytes(const ListTape& tape, std::size_t item, const std::string& screen,
                      std::vector<Finding>& findings)
{
    const TapeItem& field = tape.items[item];
    if (!holds_high_bytes(field.text)) return;
    findings.push_back(warning(FindingKind::code_page_437_bytes, field.line,
                               line_prefix(tape, item) + quoted(field.text) + " holds bytes above 127; " + screen +
                                   " shows them as code page 437 characters: " + quoted_as_shown(field.text)));
}

// A description that does not fit after the row's first column starts on
// the next row instead, and every pass draws the stripes above the card over it.
void check_description_length(const ListTape& tape, std::size_t item, std::vector<Finding>& findings)
{
    const TapeItem& field = tape.items[item];
    if (field.text.size() <= description_characters) return;
    findings.push_back(warning(FindingKind::long_description, field.line,
                               line_prefix(tape, item) + "the description " + quoted(field.text) + " is " +
                                   std::to_string(field.text.size()) + " characters long; the description row shows " +
                                   std::to_string(description_characters) +
                                   ", so the program prints it from the start of the next row, where the stripes "
                                   "above the card cover it"));
}

}  // namespace

void check_shown_fields(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings)
{
    for (const ModelObjective& objective : model.objectives) {
        check_high_bytes(tape, objective.text_item, "the card", findings);
        if (objective.description_item == no_item) continue;
        check_high_bytes(tape, objective.description_item, "the card", findings);
        check_description_length(tape, objective.description_item, findings);
    }
}

void check_shown_header(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings)
{
    for (const std::size_t slot : shown_header_slots) {
        const std::size_t item = model.header_items[slot];
        if (item != no_item) check_high_bytes(tape, item, "the title screen", findings);
    }
}
