// The costs of one frame's drawing work on the 640 x 240 page, next to a
// plain memset of the whole page for scale.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "screen/drawing.h"
#include "screen/text_layer.h"

namespace {

Screen bench_page()
{
    return make_page(640, 240, mode_graphics, nullptr);
}

void page_memset(benchmark::State& state)
{
    Screen page = bench_page();
    for (auto _ : state) {
        std::memset(page.pixels.data(), static_cast<int>(state.iterations() & 0xFF), page.pixels.size());
        benchmark::DoNotOptimize(page.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.pixels.size()));
}
BENCHMARK(page_memset);

// One full 80-column row, ended, at the top of the page (no scroll).
void print_row(benchmark::State& state)
{
    Screen page = bench_page();
    const std::string row(80, 'W');
    for (auto _ : state) {
        screen_locate(page, 1, 1);
        screen_print(page, row, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(print_row);

// The same row printed on row 29, so every print also scrolls the print area.
void print_row_with_scroll(benchmark::State& state)
{
    Screen page = bench_page();
    const std::string row(80, 'W');
    for (auto _ : state) {
        screen_locate(page, 29, 1);
        screen_print(page, row, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(print_row_with_scroll);

// The play screen's grid and stripes as one pass draws them: the column
// lines, the row lines, ten full-width stripe bands two pixels high and the
// bottom line.
void grid_and_stripes(benchmark::State& state)
{
    Screen page = bench_page();
    constexpr float grid_top = 24;
    for (auto _ : state) {
        for (float x : {128.0f, 256.0f, 384.0f, 512.0f, 639.0f}) screen_line(page, x, grid_top + 6, x, grid_top + 200, 250);
        screen_line(page, 0, grid_top + 6, 0, 200, 250);
        for (float d : {40.0f, 80.0f, 120.0f, 160.0f}) screen_line(page, 0, grid_top + d, 640, grid_top + d, 250);
        for (float y : {20.0f, 22.0f, 24.0f, 26.0f, 28.0f, 220.0f, 222.0f, 224.0f, 226.0f, 228.0f}) {
            screen_line(page, 0, y, 640, y + 1, 20, LineShape::filled_box);
        }
        screen_line(page, 0, 239, 640, 239, 250);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(grid_and_stripes);

// The card's cursor: three nested box outlines around a cell.
void cursor_frame(benchmark::State& state)
{
    Screen page = bench_page();
    std::uint32_t colour = 0;
    for (auto _ : state) {
        ++colour;
        for (int inset = 1; inset <= 3; ++inset) {
            const auto d = static_cast<float>(inset);
            screen_line(page, 133 - d, 77 - d, 251 + d, 92 + d, colour + d, LineShape::box);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(cursor_frame);

// A sloped line across the page, which keeps the pixel by pixel walk.
void sloped_line(benchmark::State& state)
{
    Screen page = bench_page();
    for (auto _ : state) {
        screen_line(page, 0, 10, 639, 230, 7);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(sloped_line);

// One ball of the title screen: the outline, then the fill from its centre.
// The colour alternates so that every fill covers the whole inside again.
void circle_and_fill_radius_7(benchmark::State& state)
{
    Screen page = bench_page();
    std::uint32_t colour = 44;
    for (auto _ : state) {
        colour ^= 1;
        screen_circle(page, 100, 100, 7, colour);
        screen_paint_relative(page, 0, 0, colour);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(circle_and_fill_radius_7);

}  // namespace
