#pragma once
// The two halves of the list check, each adding its findings in file order.

#include <vector>

#include "cardtool/finding.h"
#include "cardtool/list_model.h"
#include "cardtool/list_tape.h"
#include "cardtool/shown_widths.h"

// The markers, the header and what lies between them.
void check_markers(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings);
// The counted stretch and the objectives the program reads from it.
void check_objectives(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings);
// How the screen shows the texts and descriptions the program reads.
void check_shown_fields(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings);
// How the title screen shows the game name, the author and the version.
void check_shown_header(const ListTape& tape, const ListModel& model, std::vector<Finding>& findings);

inline Finding warning(FindingKind kind, std::int32_t line, std::string message, std::vector<std::string> details = {})
{
    return {kind, Severity::warning, line, std::move(message), std::move(details)};
}

inline std::int32_t line_number(const ListTape& tape, std::size_t item)
{
    return item < tape.items.size() ? tape.items[item].line : 0;
}
