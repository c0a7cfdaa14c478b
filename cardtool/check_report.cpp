/*
 * Turns a loaded list and its findings into one block of text: aligned fields first, then the
 * dialogs, the findings with indented details, and a closing count. It changes nothing and keeps
 * the findings in the order given, so any sorting has to happen before.
 */
#include "cardtool/check_report.h"

#include "app/title_screen.h"
#include "cardtool/check_wording.h"

namespace {

// Values start at column 14: "File:" has 5 characters and gets 8 spaces, "Header line:" has 12 and
// gets 1. A name of 13 or more still gets one space.
std::string field(const std::string& name, const std::string& value)
{
    return name + std::string(name.size() < 13 ? 13 - name.size() : 1, ' ') + value + "\n";
}

std::string severity_word(Severity severity)
{
    switch (severity) {
    case Severity::note: return "note";
    case Severity::warning: return "warning";
    case Severity::fatal: return "no card can be dealt";
    }
    return "";
}

std::string summary(const std::vector<Finding>& findings)
{
    std::size_t warnings = 0;
    for (const Finding& finding : findings) {
        // One fatal finding decides the summary, whatever was counted before it. Notes are not
        // counted, so a list with notes alone ends in "No warnings."
        if (finding.severity == Severity::fatal) return "No card can be dealt from this list.\n";
        if (finding.severity == Severity::warning) ++warnings;
    }
    if (warnings == 0) return "No warnings.\n";
    return std::to_string(warnings) + (warnings == 1 ? " warning.\n" : " warnings.\n");
}

}  // namespace

std::string check_report(const Text& file, const CardSource& loaded, const std::vector<Finding>& findings)
{
    const BingoApp& app = loaded.app;
    std::string out = field("File:", printable(file));
    out += field("Game name:", quoted(app.game_name));
    out += field("Author:", quoted(app.list_author));
    out += field("Version:", quoted(app.list_version));
    // The header line as the player reads it; the fields above are the list's bytes.
    out += field("Header line:", quoted_as_shown(title_header(app)));
    out += field("Objectives:", std::to_string(app.objective_count));
    for (const ShownError& shown : loaded.errors) {
        out += field("Dialog:", "\"" + shown.message + "\"" +
                                    (shown.times > 1 ? " (" + std::to_string(shown.times) + " times)" : ""));
    }
    for (const Finding& finding : findings) {
        out += severity_word(finding.severity) + ": " + finding.message + "\n";
        for (const std::string& detail : finding.details) out += "    " + detail + "\n";
    }
    return out + summary(findings);
}
