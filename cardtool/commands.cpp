/*
 * Runs the card and check commands: each loads the list, writes its result to out and its
 * complaints to err, and returns the exit status. Dealing stops at a list that cannot be dealt
 * from, while checking still reports on it as long as the file opens.
 */
#include "cardtool/commands.h"

#include "cardtool/board_json.h"
#include "cardtool/card_json.h"
#include "cardtool/card_text.h"
#include "cardtool/check_report.h"
#include "cardtool/check_wording.h"
#include "cardtool/exit_status.h"
#include "cardtool/list_check.h"
#include "cardtool/list_model.h"
#include "cardtool/list_tape.h"
#include "cardtool/repeated_cards.h"

namespace {

void report_errors(const Text& file, const CardSource& source, std::ostream& err)
{
    for (const ShownError& shown : source.errors) {
        err << "bingo-card: " << printable(file) << ": " << shown.message;
        if (shown.times > 1) err << " (" << shown.times << " times)";
        err << "\n";
    }
}

}  // namespace

bool load_for_cards(CardSource& source, const Text& file, std::ostream& err)
{
    card_source_load(source, file);
    // The dialogs are passed on even when loading succeeds, since a list can raise errors and
    // still give cards.
    report_errors(file, source, err);
    const Text failure = card_source_failure(source);
    if (failure.empty()) return true;
    err << "bingo-card: " << printable(file) << ": no card can be dealt: " << failure << "\n"
        << "bingo-card: 'bingo-card --check FILE' tells why\n";
    return false;
}

int run_cards(const ToolRequest& request, std::ostream& out, std::ostream& err)
{
    CardSource source;
    if (!load_for_cards(source, request.file, err)) return exit_no_card;
    RepeatedCards dealt = repeated_cards_for(source.app.objectives);
    // The counter is an int because a 16-bit one could never pass a last_seed of 32767, and the
    // loop would not end. The list is loaded once and dealt again for each seed.
    for (int seed = request.first_seed; seed <= request.last_seed; ++seed) {
        const auto seed16 = static_cast<std::int16_t>(seed);
        card_source_deal(source, seed16);
        // Must follow the deal, whose picks it compares with those of the seeds before.
        const std::optional<std::int16_t> same_as = repeated_cards_note(dealt, source.app.deal_picks, seed16);
        switch (request.format) {
        case CardFormat::json: out << card_json(request.file, seed16, source.app, same_as) << "\n"; break;
        case CardFormat::board:
            // A board is a bare array that web boards read as it is: the note goes beside it.
            out << board_json(source.app) << "\n";
            if (same_as) err << "bingo-card: seed " << seed << ": same card as seed " << *same_as << "\n";
            break;
        case CardFormat::text:
            if (seed != request.first_seed) out << "\n";
            out << card_text(request.file, seed16, source.app, same_as);
            break;
        case CardFormat::picture: break;  // run_picture's
        }
    }
    return exit_done;
}

int run_check(const Text& file, std::ostream& out, std::ostream& err)
{
    const ListTape tape = list_tape_read(file);
    CardSource source;
    card_source_load(source, file);
    // A file that did not open has no items to check, so only the load errors are written and no
    // report.
    if (tape.open_error != 0) {
        report_errors(file, source, err);
        return exit_no_card;
    }
    const ListModel model = list_model_build(tape, source);
    const Text failure = card_source_failure(source);
    const std::vector<Finding> findings = list_check(tape, model, failure);
    out << check_report(file, source, findings);
    const int code = check_exit_code(findings);
    // The report is already on out; the reason goes to err as well, so it is seen when out is
    // redirected.
    if (code == exit_no_card) err << "bingo-card: " << printable(file) << ": no card can be dealt: " << failure << "\n";
    return code;
}
