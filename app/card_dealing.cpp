#include "app/card_dealing.h"

#include "app/objective_loader.h"
#include "platform/runtime.h"
#include "values/numbers.h"
#include "values/random.h"

namespace {

// The duplicate test scans all 25 picks, the unfilled ones included: they
// hold 0, so a draw of 0 is always refused and every pick lies in 1 to n.
bool already_picked(Runtime& rt, const BingoApp& app, std::int16_t pick)
{
    for (std::int16_t earlier : app.deal_picks) {
        const bool same = earlier == pick;
        statement_boundary(rt);
        if (same) return true;
    }
    return false;
}

}  // namespace

void deal_card(Runtime& rt, BingoApp& app)
{
    if (app.objective_count < objectives_per_card) return;
    for (auto& pick : app.deal_picks) {
        std::int16_t drawn = 0;
        do {
            // The product is narrowed to single precision before the rounding,
            // so the last objective comes up half as often as the others.
            drawn = store_int16(static_cast<long double>(random_next(rt.random)) * app.objective_count);
            statement_boundary(rt);
        } while (already_picked(rt, app, drawn));
        pick = drawn;
        statement_boundary(rt);
    }
    for (std::size_t k = 0; k < app.card.size(); ++k) {
        const Objective& chosen = app.objectives[static_cast<std::size_t>(app.deal_picks[k] - 1)];
        app.card[k].text = chosen.text;
        statement_boundary(rt);
        app.card[k].description = chosen.description;
        statement_boundary(rt);
    }
}
