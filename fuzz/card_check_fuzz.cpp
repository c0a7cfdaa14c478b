// Reads each input as an objective list the way bingo-card does: the list
// check over the field reader's items, the program's loader, and a card
// dealt for a seed taken from the input. The check's model, built from the
// loader's record of its run, must point at items of the tape that hold the
// loader's values, a dealt card must hold 25 distinct objectives of the
// list, and nothing may hang.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cardtool/card_json.h"
#include "cardtool/card_source.h"
#include "cardtool/card_text.h"
#include "cardtool/check_report.h"
#include "cardtool/list_check.h"
#include "cardtool/list_model.h"
#include "cardtool/list_tape.h"
#include "fuzz/scratch_file.h"
#include "tests/cardtool/model_agreement.h"

namespace {

[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "%s\n", why.c_str());
    std::abort();
}

// The last two bytes choose the seed, so that most of the input is the list.
std::int16_t seed_from(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    return static_cast<std::int16_t>(data[size - 2] | (data[size - 1] << 8));
}

void check_card(const CardSource& source)
{
    std::array<std::int16_t, card_cells> picks = source.app.deal_picks;
    for (const std::int16_t pick : picks) {
        if (pick < 1 || pick > source.app.objective_count) fail("a pick outside the list");
    }
    std::sort(picks.begin(), picks.end());
    if (std::adjacent_find(picks.begin(), picks.end()) != picks.end()) fail("an objective dealt twice");
    for (std::size_t i = 0; i < picks.size(); ++i) {
        const Objective& objective = source.app.objectives[static_cast<std::size_t>(source.app.deal_picks[i] - 1)];
        if (source.app.card[i].text != objective.text) fail("a cell that is not its objective");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScratchFile scratch;
    scratch.replace(data, size);

    const ListTape tape = list_tape_read(scratch.name());
    CardSource loaded;
    card_source_load(loaded, scratch.name());
    const ListModel model = list_model_build(tape, loaded);
    const std::string disagreement = model_disagreement(tape, model, loaded);
    if (!disagreement.empty()) fail(disagreement);

    const std::string failure = card_source_failure(loaded);
    const std::vector<Finding> findings = list_check(tape, model, failure);
    if ((check_exit_code(findings) == 2) != !failure.empty()) fail("exit status 2 without a failure, or none with one");
    const std::string report = check_report(scratch.name(), loaded, findings);
    if (report.empty()) fail("an empty report");

    if (failure.empty()) {
        const std::int16_t seed = seed_from(data, size);
        card_source_deal(loaded, seed);
        check_card(loaded);
        if (card_json(scratch.name(), seed, loaded.app).find('\n') != std::string::npos) fail("a line break in JSON");
        if (card_text(scratch.name(), seed, loaded.app).empty()) fail("an empty card");
    }
    return 0;
}
