/*
 * Gathers what is worth telling about a list and boils it down to an exit code. list_check hands
 * one vector to the part checks in turn, and each appends to it, so the order of the calls is the
 * order of the report. The fatal finding, if the caller passes a failure text, comes last.
 * check_exit_code then looks only at the severities.
 */
#include "cardtool/list_check.h"

#include "app/bingo_app.h"
#include "app/title_screen.h"
#include "cardtool/check_parts.h"
#include "cardtool/check_wording.h"

namespace {

constexpr std::size_t screen_columns = 80;

void check_header_line(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings)
{
    BingoApp app;
    // Only the three header items are set, and title_header joins them, so the length measured
    // below is that of the whole composed line.
    app.game_name = model_item_text(tape, model.header_items[0]);
    app.list_author = model_item_text(tape, model.header_items[2]);
    app.list_version = model_item_text(tape, model.header_items[4]);
    const Text header = title_header(app);
    // 64 characters still fit; at 65 the warning starts, and from 81 on it also mentions the
    // second row.
    if (header.size() <= header_characters) return;
    findings.push_back(warning(
        FindingKind::long_header, line_number(tape, model.header_items[0]),
        "the title screen's header line " + quoted_as_shown(header) + " is " + std::to_string(header.size()) +
            " characters long: the seed, from column " + std::to_string(header_characters + 1) +
            " on, covers everything after the " + std::to_string(header_characters) + "th" +
            (header.size() > screen_columns
                 ? ", and what goes beyond the " + std::to_string(screen_columns) + "th wraps onto the second row"
                 : "")));
}

// What the list holds, where the program refuses it as too long.
std::vector<std::string> too_long_details(const ListTape& tape, const ListModel& model)
{
    const std::string end =
        model.count_end == no_item ? "the end of the file" : "\"OBJECTIVES_END\" (" + line_of(tape, model.count_end) + ")";
    // The division drops an odd item: 40001 items are reported as 20000 objectives.
    return {"the list holds " + std::to_string(model.counted_items) + " non-empty items between \"OBJECTIVES_START\" (" +
            line_of(tape, model.count_start) + ") and " + end + ", " + std::to_string(model.counted_items / 2) +
            " objectives; the program counts at most 32767 items"};
}

}  // namespace

std::vector<Finding> list_check(const ListTape& tape, const ListModel& model, const std::string& failure)
{
    std::vector<Finding> findings;
    const bool too_long = model.result == LoadResult::too_long;
    // A file that did not open has no items to check, so only the failure is reported.
    if (tape.open_error == 0) {
        check_markers(tape, model, findings);
        check_header_line(tape, model, findings);
        check_shown_header(tape, model, findings);
        // The program reads no objective from a list it refuses as too long.
        if (!too_long) {
            check_objectives(tape, model, findings);
            check_shown_fields(tape, model, findings);
        }
    }
    if (!failure.empty()) {
        findings.push_back({FindingKind::no_card, Severity::fatal, 0, failure,
                            too_long ? too_long_details(tape, model) : std::vector<std::string>{}});
    }
    return findings;
}

int check_exit_code(const std::vector<Finding>& findings)
{
    int code = 0;
    for (const Finding& finding : findings) {
        // A fatal finding decides at once, wherever it stands; a warning must wait, as a fatal one
        // may still follow.
        if (finding.severity == Severity::fatal) return 2;
        if (finding.severity == Severity::warning) code = 1;
    }
    return code;
}
