// The application's own per-frame cost: one pass of play-screen drawing on a
// dealt card, and dealing a card from a seeded generator.
#include <benchmark/benchmark.h>

#include "app/bingo_app.h"
#include "app/card_dealing.h"
#include "app/play_phase.h"
#include "app/play_screen.h"
#include "platform/runtime.h"
#include "values/random.h"

namespace {

void fill_objectives(BingoApp& app, int count)
{
    app.objectives.clear();
    for (int i = 1; i <= count; ++i) {
        app.objectives.push_back({"Objective " + std::to_string(i), "What objective " + std::to_string(i) + " asks"});
    }
    app.objective_count = static_cast<std::int16_t>(count);
}

// Argument 0: two cells marked; 1: all 25, late in a race, when every
// cell's text follows its mark's wave.
void BM_PlayScreenDrawing(benchmark::State& state)
{
    Runtime rt;
    screen_open(rt, 640, 240, mode_graphics);
    BingoApp app;
    fill_objectives(app, 40);
    random_seed(rt.random, 7);
    deal_card(rt, app);
    const bool all_marked = state.range(0) == 1;
    for (std::size_t cell = 0; cell < app.card.size(); ++cell) {
        if (!all_marked && cell != 3 && cell != 17) continue;
        app.card[cell].mark = cell % 2 == 0 ? MarkSpace : MarkEnter;
    }
    enter_play_screen(rt, app);
    // The angles as five minutes of play leave them.
    app.phase_c = 900;
    app.phase_e = 1800;
    int pass = 0;
    for (auto _ : state) {
        // Moving the selection now and then keeps the cursor and the
        // description line at work as in play.
        if (++pass % 32 == 0) app.selected_cell = static_cast<std::int16_t>(pass / 32 % 25 + 1);
        draw_grid(rt, app);
        draw_cell_texts(rt, app);
        app.phase_a += 0.01;
        app.phase_c += 0.05;
        app.phase_e += 0.1;
        benchmark::DoNotOptimize(rt.page->pixels.data());
    }
}
BENCHMARK(BM_PlayScreenDrawing)->ArgName("all_marked")->Arg(0)->Arg(1);

void BM_DealCard(benchmark::State& state)
{
    Runtime rt;
    BingoApp app;
    fill_objectives(app, static_cast<int>(state.range(0)));
    std::int16_t seed = 0;
    for (auto _ : state) {
        rt.random.random_state = RandomGenerator{}.random_state;
        app.deal_picks = {};
        random_seed(rt.random, seed++);
        deal_card(rt, app);
        benchmark::DoNotOptimize(app.card.data());
    }
}
BENCHMARK(BM_DealCard)->Arg(25)->Arg(40)->Arg(1000);

}  // namespace
