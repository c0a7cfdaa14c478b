// The presentation step's two costs on a 640x240 page: the comparison that
// skips an unchanged frame, and a full conversion through the palette.

#include <benchmark/benchmark.h>

#include "screen/presenter.h"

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
    void update_whole() override { benchmark::ClobberMemory(); }
    void show_pointer(bool) override {}
};

struct Bench {
    std::unique_ptr<Screen> page = std::make_unique<Screen>(make_page(640, 240, mode_graphics, nullptr));
    std::atomic<std::uint32_t> serial{1};
    std::atomic<int> page_change{0};
    std::atomic<int> requests{0};
    std::atomic<int> window_mode{0};
    std::atomic<int> auto_present{0};
    PresentationLink link{page, serial, page_change, requests, window_mode, auto_present};
    Presenter presenter;
    MemoryOutput output;

    Bench()
    {
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 640; ++x) page->at(x, y) = static_cast<std::uint8_t>((x + y) & 255);
        present_page(presenter, link, output);
    }
};

void unchanged_frame(benchmark::State& state)
{
    Bench b;
    for (auto _ : state) present_page(b.presenter, b.link, b.output);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (640 * 240 + 1024));
}
BENCHMARK(unchanged_frame);

void changed_frame(benchmark::State& state)
{
    Bench b;
    std::uint8_t colour = 0;
    for (auto _ : state) {
        b.page->at(0, 0) = ++colour;  // one pixel differs: the whole frame is converted
        present_page(b.presenter, b.link, b.output);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 640 * 240);
}
BENCHMARK(changed_frame);

}  // namespace
