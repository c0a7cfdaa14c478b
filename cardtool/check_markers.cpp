#include "app/list_markers.h"
#include "app/objective_loader.h"
#include "cardtool/check_parts.h"
#include "cardtool/check_wording.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::string_view format_marker = list_marker::format;
constexpr std::string_view header_marker = list_marker::header;
constexpr std::string_view start_marker = list_marker::start;
constexpr std::string_view end_marker = list_marker::end;
constexpr std::array<std::string_view, 4> markers{format_marker, header_marker, start_marker, end_marker};

// What each of the five items after "GAMENAME" is to the program.
constexpr std::array<std::string_view, header_item_count> header_slots{{
    "game name",                 // shown on the title screen
    "line after the game name",  // not used; "AUTHOR" by custom
    "author",                    // shown on the title screen
    "line after the author",     // not used; "VERSION" by custom
    "version",                   // shown on the title screen
}};

// The loader's messages for a missing marker ("NOTHING VALID!", "GAME NAME
// IS MISSING!") go onto the page under the prompts, where the failure message
// replaces them before the page is shown again: the player sees the dialog
// of the header read past the end and the failure message.
std::string after_marker_search_fails()
{
    return ", then reads the header past the end of the file, which shows " + past_end_dialog() +
           ", and tells the player \"" + load_failure_message(LoadResult::loaded, 0) + "\"";
}

std::string upper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return out;
}

// Items that were probably meant as `marker`: other capitals, extra words,
// or a byte-order mark an editor put in front of the first line.
void add_near_misses(const ListTape& tape, std::string_view marker, std::vector<Finding>& findings)
{
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < tape.items.size(); ++i) {
        const Text& text = tape.items[i].text;
        if (text == marker || upper(text).find(marker) == std::string::npos) continue;
        std::string message =
            line_prefix(tape, i) + quoted(text) + " is not the marker \"" + std::string(marker) + "\"";
        if (text.starts_with(byte_order_mark) && text.substr(byte_order_mark.size()) == marker) {
            message += ": the file starts with a UTF-8 byte-order mark, which the program reads as part of the "
                       "first item, " +
                       quoted_as_shown(text) + "; save the file without it";
        } else {
            message += ": a marker must be the whole item, in capitals";
        }
        findings.push_back(warning(FindingKind::marker_near_miss, tape.items[i].line, message));
    }
}

std::size_t first_item(const ListTape& tape, std::string_view text, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < std::min(to, tape.items.size()); ++i) {
        if (tape.items[i].text == text) return i;
    }
    return no_item;
}

// Non-empty items in [from, to): skipped by a marker search.
std::vector<std::size_t> non_empty_between(const ListTape& tape, std::size_t from, std::size_t to)
{
    std::vector<std::size_t> found;
    for (std::size_t i = from; i < std::min(to, tape.items.size()); ++i) {
        if (!tape.items[i].text.empty()) found.push_back(i);
    }
    return found;
}

// The format lets a list keep notes where the program skips items: before
// and between the markers and after the list. Worth knowing, not a fault.
// `what_happens` says what the program does with them.
void note_skipped(const ListTape& tape, std::size_t from, std::size_t to, const std::string& what_happens,
                  std::vector<Finding>& findings)
{
    const std::vector<std::size_t> skipped = non_empty_between(tape, from, to);
    if (skipped.empty()) return;
    std::vector<std::string> details;
    for (const std::size_t item : skipped) details.push_back(line_prefix(tape, item) + quoted(tape.items[item].text));
    findings.push_back({FindingKind::skipped_items, Severity::note, line_number(tape, skipped.front()),
                        std::to_string(skipped.size()) + " item(s) " + what_happens + ":",
                        capped(std::move(details), 5)});
}

void check_format_marker(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings)
{
    if (model.format_marker != no_item) {
        note_skipped(tape, 0, model.format_marker, "before \"BDATA_V1\" are skipped", findings);
        return;
    }
    findings.push_back(warning(FindingKind::format_marker_missing, 0,
                               "no \"BDATA_V1\" marker: the program reads the whole file looking for it" +
                                   after_marker_search_fails()));
    add_near_misses(tape, format_marker, findings);
}

void check_header_marker(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings)
{
    if (model.header_marker != no_item) {
        note_skipped(tape, model.format_marker + 1, model.header_marker,
                     "between \"BDATA_V1\" and \"GAMENAME\" are skipped", findings);
        return;
    }
    std::vector<std::string> details;
    const std::size_t early = first_item(tape, header_marker, 0, model.format_marker);
    if (early != no_item) {
        details.push_back("\"GAMENAME\" on " + line_of(tape, early) + " comes before \"BDATA_V1\" on " +
                          line_of(tape, model.format_marker) + " and is skipped");
    }
    findings.push_back(warning(FindingKind::header_marker_missing, 0,
                               "no \"GAMENAME\" after \"BDATA_V1\" (" + line_of(tape, model.format_marker) +
                                   "): the program reads the rest of the file looking for it" +
                                   after_marker_search_fails(),
                               details));
    add_near_misses(tape, header_marker, findings);
}

bool is_marker(const Text& text) { return std::find(markers.begin(), markers.end(), text) != markers.end(); }

// A header of fewer than five lines takes the next lines for its values;
// a marker or a label in the wrong place shows that.
void check_header_items(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings)
{
    std::size_t missing = 0;
    for (std::size_t slot = 0; slot < header_item_count; ++slot) {
        const std::size_t item = model.header_items[slot];
        if (item == no_item) {
            ++missing;
            continue;
        }
        const Text& text = tape.items[item].text;
        const bool wrong_label = (text == "AUTHOR" && slot != 1) || (text == "VERSION" && slot != 3);
        if (!is_marker(text) && !wrong_label) continue;
        findings.push_back(warning(FindingKind::header_takes_marker, tape.items[item].line,
                                   line_prefix(tape, item) + "the program takes " + quoted(text) + " as the " +
                                       std::string(header_slots[slot]) +
                                       ": the header needs five lines after \"GAMENAME\" (game name, \"AUTHOR\", "
                                       "author, \"VERSION\", version)"));
    }
    if (missing > 0) {
        findings.push_back(warning(FindingKind::header_cut_short, 0,
                                   "the file ends inside the header: the program reads the items after "
                                   "\"GAMENAME\" up to the end of the file, shows " +
                                       past_end_dialog() + " and leaves the " + std::to_string(missing) +
                                       " it does not read empty"));
    }
}

std::size_t last_header_item(const ListModel& model)
{
    std::size_t last = model.header_marker;
    for (const std::size_t item : model.header_items) {
        if (item != no_item) last = item;
    }
    return last;
}

void check_start_marker(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings)
{
    const std::size_t header_end = last_header_item(model) + 1;
    if (model.count_start == no_item) {
        std::vector<std::string> details;
        const std::size_t early = first_item(tape, start_marker, 0, header_end);
        if (early != no_item) {
            details.push_back("\"OBJECTIVES_START\" on " + line_of(tape, early) +
                              " comes before the end of the header and does not count");
        }
        findings.push_back(warning(FindingKind::start_marker_missing, 0,
                                   "no \"OBJECTIVES_START\" after the header: the program finds no objectives",
                                   details));
        add_near_misses(tape, start_marker, findings);
        return;
    }
    note_skipped(tape, header_end, model.count_start, "between the header and \"OBJECTIVES_START\" are skipped",
                 findings);
    // No reading pass (a list too long for the count) reads from nowhere.
    if (model.read_start != no_item && model.read_start != model.count_start) {
        findings.push_back(
            warning(FindingKind::read_from_other_start, line_number(tape, model.read_start),
                    "the objectives are counted after \"OBJECTIVES_START\" on " + line_of(tape, model.count_start) +
                        ", but read after the first one in the file, on " + line_of(tape, model.read_start) +
                        ": the program takes its texts and descriptions from the wrong lines"));
    }
}

void check_end_marker(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings)
{
    if (model.count_end == no_item) {
        findings.push_back(warning(FindingKind::end_marker_missing, 0,
                                   "no \"OBJECTIVES_END\": the program counts every item up to the end of the file"));
        add_near_misses(tape, end_marker, findings);
        return;
    }
    // The reading pass can run past the marker; what it reads there has a finding of its own.
    note_skipped(tape, std::max(model.count_end + 1, model.read_next), tape.items.size(),
                 "after \"OBJECTIVES_END\" are never read", findings);
}

}  // namespace

// Each missing marker makes the program read on to the end of the file, so
// the markers after it are reported missing only through it.
void check_markers(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings)
{
    check_format_marker(tape, model, findings);
    if (model.format_marker == no_item) return;
    check_header_marker(tape, model, findings);
    if (model.header_marker == no_item) return;
    check_header_items(tape, model, findings);
    check_start_marker(tape, model, findings);
    if (model.count_start == no_item) return;
    check_end_marker(tape, model, findings);
}
