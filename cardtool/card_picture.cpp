#include "cardtool/card_picture.h"

#include "app/play_phase.h"
#include "app/play_screen.h"
#include "platform/runtime.h"

namespace {

constexpr std::int64_t page_width = 640;
constexpr std::int64_t page_height = 240;
// The shade at which the grid's fade stops.
constexpr double faded_in_shade = 240;
// The frame rests after 32 passes and the fade ends after 30; a pass limit
// keeps a change in either from turning into an endless loop.
constexpr int most_passes = 1000;

bool frame_at_rest(const BingoApp& app)
{
    const PixelPlace rest = cursor_rest(app.selected_cell);
    return app.cursor_x == rest.x && app.cursor_y == rest.y;
}

}  // namespace

Screen play_screen_picture(const std::array<CardCell, card_cells>& card)
{
    Runtime rt;
    // The frame limiter treats a tick count of 0 as "not started".
    std::uint32_t now_ms = 1000;
    rt.hooks.ticks = [&now_ms] { return now_ms; };
    rt.hooks.sleep = [&now_ms](std::uint32_t ms) { now_ms += ms; };
    screen_open(rt, page_width, page_height, mode_graphics);

    BingoApp app;
    app.card = card;
    for (CardCell& cell : app.card) cell.mark = MarkNone;
    enter_play_screen(rt, app);
    for (int pass = 0; pass < most_passes; ++pass) {
        // A pass draws the grid in the shade it had before the pass.
        const bool grid_faded_in = app.grid_shade <= faded_in_shade;
        play_pass(rt, app);
        if (grid_faded_in && frame_at_rest(app)) break;
    }
    return *rt.page;
}

std::vector<std::uint8_t> page_rgb(const Screen& page)
{
    std::vector<std::uint8_t> rgb;
    rgb.reserve(page.pixels.size() * 3);
    for (const std::uint8_t colour : page.pixels) {
        const std::uint32_t entry = page.palette[colour];
        rgb.push_back(static_cast<std::uint8_t>(entry >> 16));
        rgb.push_back(static_cast<std::uint8_t>(entry >> 8));
        rgb.push_back(static_cast<std::uint8_t>(entry));
    }
    return rgb;
}
