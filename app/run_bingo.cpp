#include "app/run_bingo.h"

#include "app/card_dealing.h"
#include "app/frame.h"
#include "app/intro.h"
#include "app/objective_loader.h"
#include "app/play_phase.h"
#include "app/prompts.h"
#include "app/title_screen.h"
#include "platform/runtime.h"

namespace {

constexpr std::int64_t page_width = 640;
constexpr std::int64_t page_height = 240;

// Prompts and Loading, repeated until the named file gives a card. Nothing
// draws a random number before the card is dealt, so a later seeding leaves
// the generator exactly as a first one would: the card depends only on the
// file and the seed.
void prompt_until_dealt(Runtime& rt, BingoApp& app)
{
    bool failure_shown = false;
    for (;;) {
        ask_prompts(rt, app);
        if (failure_shown) clear_load_failure(rt);
        app.phase = AppPhase::Loading;
        const LoadResult result = load_objectives(rt, app);
        const Text failure = load_failure_message(result, app.objective_count);
        statement_boundary(rt);
        if (failure.empty()) break;
        show_load_failure(rt, failure);
        failure_shown = true;
    }
    deal_card(rt, app);
}

}  // namespace

void run_bingo(Runtime& rt, const GlobalKeySet& global_keys)
{
    BingoApp app;
    run_bingo_with(rt, app, global_keys);
}

void run_bingo_with(Runtime& rt, BingoApp& app, const GlobalKeySet& global_keys)
{
    screen_open(rt, page_width, page_height, mode_graphics);
    statement_boundary(rt);
    screen_set_title(rt, "Tavrick's BINGO!");
    statement_boundary(rt);
    app = BingoApp{};
    app.global_keys = global_keys;  // the command line's, not a statement's
    statement_boundary(rt);
    frame_tick(rt, app);
    app.deadline = static_cast<double>(static_cast<long double>(timer_now(rt.clock, rt.errors)) + 2);
    statement_boundary(rt);
    intro_grow(rt, app);
    intro_flash(rt, app);
    intro_bands(rt, app);
    intro_text(rt, app);
    prompt_until_dealt(rt, app);
    run_title_screen(rt, app);
    run_play_screen(rt, app);
}
