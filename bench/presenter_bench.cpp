// The presentation step's costs on a 640x240 page: the comparison that skips
// an unchanged frame, a full conversion through the palette, a frame in
// which only the card's bands change, and the card's frame handed over from
// the application and taken by the main thread; and the card's own frames,
// as the program draws them, fresh and with every cell marked, at the
// window's factors.

#include <benchmark/benchmark.h>

#include "app/bingo_app.h"
#include "app/card_dealing.h"
#include "app/frame.h"
#include "app/play_phase.h"
#include "app/play_screen.h"
#include "platform/runtime.h"
#include "presentation/presenter.h"
#include "values/random.h"

namespace {

class MemoryOutput final : public VideoOutput {
public:
    std::vector<std::uint32_t> surface;
    std::optional<SurfaceFormat> open_surface(int width, int height, bool) override
    {
        surface.assign(static_cast<std::size_t>(width) * height, 0);
        return SurfaceFormat{width, height, width * 4};
    }
    std::uint8_t* lock_pixels() override { return reinterpret_cast<std::uint8_t*>(surface.data()); }
    void update_area(const PixelArea&) override { benchmark::ClobberMemory(); }
    void show_pointer(bool) override {}
};

struct Bench {
    std::unique_ptr<Screen> page = std::make_unique<Screen>(make_page(640, 240, mode_graphics, nullptr));
    PresentationShare share;
    Presenter presenter;
    MemoryOutput output;

    Bench()
    {
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 640; ++x) page->at(x, y) = static_cast<std::uint8_t>((x + y) & 255);
        present_page(presenter, share, output, *page);
    }
};

void unchanged_frame(benchmark::State& state)
{
    Bench b;
    for (auto _ : state) present_page(b.presenter, b.share, b.output, *b.page);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (640 * 240 + 1024));
}
BENCHMARK(unchanged_frame);

void changed_frame(benchmark::State& state)
{
    Bench b;
    std::uint8_t colour = 0;
    for (auto _ : state) {
        b.page->at(0, 0) = ++colour;  // one pixel differs: its row is converted and sent
        present_page(b.presenter, b.share, b.output, *b.page);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 640 * 240);
}
BENCHMARK(changed_frame);

// The card's usual frame: the stripes at rows 20-29 and 220-229 and the
// cursor frame at rows 34-53 change, the rest of the page stays.
void card_bands_changed(benchmark::State& state)
{
    Bench b;
    std::uint8_t colour = 0;
    for (auto _ : state) {
        ++colour;
        for (int y : {20, 29, 34, 53, 220, 229}) b.page->at(y, y) = colour;
        present_page(b.presenter, b.share, b.output, *b.page);
    }
}
BENCHMARK(card_bands_changed);

// The application's side of automatic presentation: one page handed over.
void offered_frame(benchmark::State& state)
{
    Bench b;
    for (auto _ : state) presentation_offer(b.share, *b.page);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (640 * 240 + 1024));
}
BENCHMARK(offered_frame);

// The rows the card changes in a usual frame: its two stripes and the
// cursor frame, 30 rows of 240.
void change_card_rows(Screen& page, std::uint8_t colour)
{
    for (int first : {20, 34, 220}) {
        for (int y = first; y < first + 10; ++y) page.at(y, y) = colour;
    }
}

// The application's side of the card's frame: the page handed over after
// its 30 rows changed, the main thread taking each frame.
void offered_card_frame(benchmark::State& state)
{
    Bench b;
    FrameCopy taken;
    std::uint64_t offer = 0;
    std::uint8_t colour = 0;
    for (auto _ : state) {
        change_card_rows(*b.page, ++colour);
        presentation_offer(b.share, *b.page);
        presentation_take(b.share, taken, offer);
    }
}
BENCHMARK(offered_card_frame);

// The main thread's side of the card's frame: taking the frame handed over
// and presenting it (the offer itself is not timed).
void taken_card_frame(benchmark::State& state)
{
    Bench b;
    presentation_offer(b.share, *b.page);
    present_offered_frame(b.presenter, b.share, b.output);
    std::uint8_t colour = 0;
    for (auto _ : state) {
        state.PauseTiming();
        change_card_rows(*b.page, ++colour);
        presentation_offer(b.share, *b.page);
        state.ResumeTiming();
        present_offered_frame(b.presenter, b.share, b.output);
    }
}
BENCHMARK(taken_card_frame);

// The card as the program draws it each pass (grid, cell texts, the pulse's
// and the angles' steps), presented at a windowed factor of range(1): fresh when range(0) is
// 0, every cell marked when it is 1, so that each text row of the grid
// changes colour every frame. Only the presentation is timed.
void card_frames(benchmark::State& state)
{
    Runtime rt;
    screen_open(rt, 640, 240, mode_graphics);
    BingoApp app;
    for (int i = 1; i <= 40; ++i) {
        app.objectives.push_back({"Objective " + std::to_string(i), "What objective " + std::to_string(i) + " asks"});
    }
    app.objective_count = 40;
    random_seed(rt.random, 7);
    deal_card(rt, app);
    if (state.range(0) == 1) {
        for (std::size_t cell = 0; cell < app.card.size(); ++cell) app.card[cell].mark = cell % 2 ? MarkEnter : MarkSpace;
    }
    enter_play_screen(rt, app);
    PresentationShare share;
    Presenter presenter;
    presenter.windowed_scale = static_cast<int>(state.range(1));
    MemoryOutput output;
    present_page(presenter, share, output, *rt.page);
    for (auto _ : state) {
        state.PauseTiming();
        draw_grid(rt, app);
        draw_cell_texts(rt, app);
        pulse_step(rt, app);
        // frame_tick's steps of the angles, without its wait for the frame.
        app.phase_a += 0.01;
        app.phase_b += 0.001;
        app.phase_d += 0.02;
        app.phase_c += 0.05;
        app.phase_e += 0.1;
        state.ResumeTiming();
        present_page(presenter, share, output, *rt.page);
    }
}
BENCHMARK(card_frames)->ArgNames({"marked", "scale"})->ArgsProduct({{0, 1}, {1, 2, 3}});

}  // namespace
