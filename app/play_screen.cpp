#include "app/play_screen.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "app/app_numbers.h"
#include "platform/runtime.h"
#include "screen/drawing.h"
#include "screen/text_layer.h"

namespace {

constexpr std::int16_t grid_offset = 24;
constexpr float page_right = 640;  // lines run to x 640; the drawing clips them

struct StripeBand {
    float y;
    int divisor;  // the band's colour is round(stripe_level / divisor + 16)
};

// Drawn in this order, each two pixels high; the two stripes mirror each other.
constexpr std::array<StripeBand, 10> stripe_bands{{
    {20, 7},   // upper stripe, top
    {22, 6},
    {24, 5},
    {26, 4},
    {28, 3},   // upper stripe, next to the grid
    {220, 3},  // lower stripe, next to the grid
    {222, 4},
    {224, 5},
    {226, 6},
    {228, 7},  // lower stripe, bottom
}};

struct FrameBox {
    int left;    // offsets from the frame's corner (x, y)
    int top;
    int right;
    int bottom;
};

// Outer, middle and inner box of the cursor frame.
constexpr std::array<FrameBox, 3> frame_boxes{{
    {-3, -3, 119, 16},  // outer
    {-2, -2, 118, 15},  // middle
    {-1, -1, 117, 14},  // inner
}};

int cell_row(int cell) { return (cell - 1) / card_columns; }
int cell_column(int cell) { return (cell - 1) % card_columns; }

void grid_line(Runtime& rt, float x1, float y1, float x2, float y2, std::uint32_t colour)
{
    screen_line(page_of(rt), x1, y1, x2, y2, colour, LineShape::line);
    statement_boundary(rt);
}

void draw_frame(Runtime& rt, const BingoApp& app, const std::array<std::uint32_t, 3>& colours)
{
    for (std::size_t i = 0; i < frame_boxes.size(); ++i) {
        const FrameBox& box = frame_boxes[i];
        screen_line(page_of(rt), static_cast<float>(app.cursor_x + box.left),
                    static_cast<float>(app.cursor_y + box.top), static_cast<float>(app.cursor_x + box.right),
                    static_cast<float>(app.cursor_y + box.bottom), colours[i], LineShape::box);
        statement_boundary(rt);
    }
}

void draw_stripes(Runtime& rt, BingoApp& app)
{
    app.stripe_level = store_int16(std::fabs(std::sin(wide(app.phase_a)) * 15) + 1);
    statement_boundary(rt);
    for (const StripeBand& band : stripe_bands) {
        const std::uint32_t colour = colour_of(static_cast<long double>(app.stripe_level) / band.divisor + 16);
        screen_line(page_of(rt), 0, band.y, page_right, band.y + 1, colour, LineShape::filled_box);
        statement_boundary(rt);
    }
}

// The two waves a marked cell's text colour follows this pass, one for each
// kind of mark: the sines of their animation angles.
struct MarkWaves {
    long double space;
    long double enter;
};

MarkWaves mark_waves(const BingoApp& app)
{
    return {std::sin(wide(app.phase_e)), std::sin(wide(app.phase_c))};
}

// The colour of a marked cell's text cycles with its wave, each cell a
// little below the one before it.
std::int64_t mark_colour(const MarkWaves& waves, MarkState mark, int cell)
{
    if (mark == MarkSpace) return round_to_integer64(waves.space * 4 - cell / 8.0L + 72);
    return round_to_integer64(waves.enter * 4 - cell / 10.0L + 27);
}

void draw_description(Runtime& rt, const BingoApp& app)
{
    screen_color(page_of(rt), 50);
    statement_boundary(rt);
    screen_locate(page_of(rt), 2, 1);
    statement_boundary(rt);
    screen_print(page_of(rt), std::string(80, ' '), true);
    statement_boundary(rt);
    screen_locate(page_of(rt), 2, 2);
    statement_boundary(rt);
    screen_print(page_of(rt), app.card[static_cast<std::size_t>(app.selected_cell - 1)].description, true);
    statement_boundary(rt);
}

}  // namespace

PixelPlace cursor_rest(int cell) { return {5 + 128 * cell_column(cell), 37 + 40 * cell_row(cell)}; }

TextPlace cell_text_place(int cell) { return {6 + 5 * cell_row(cell), 2 + 16 * cell_column(cell)}; }

void draw_grid(Runtime& rt, BingoApp& app)
{
    app.grid_top = grid_offset;
    statement_boundary(rt);
    const std::uint32_t g = colour_of(app.grid_shade);
    statement_boundary(rt);
    const float top = static_cast<float>(app.grid_top + 6);
    const float bottom = static_cast<float>(app.grid_top + 200);
    for (float x : {128.0F, 256.0F, 384.0F, 512.0F}) grid_line(rt, x, top, x, bottom, g);
    // The left edge stops 24 pixels short of the others.
    grid_line(rt, 0, top, 0, 200, g);
    grid_line(rt, 639, top, 639, bottom, g);
    for (int d : {40, 80, 120, 160}) {
        const float y = static_cast<float>(app.grid_top + d);
        grid_line(rt, 0, y, page_right, y, g);
    }
    draw_stripes(rt, app);
    draw_cursor(rt, app);
    grid_line(rt, 0, 239, page_right, 239, g);
}

void draw_cursor(Runtime& rt, BingoApp& app)
{
    draw_frame(rt, app, {0, 0, 0});
    const int cell = app.selected_cell;
    app.target_x = static_cast<std::int16_t>(5 + 64 * cell_column(cell));
    statement_boundary(rt);
    app.target_y = static_cast<std::int16_t>(13 + 40 * cell_row(cell));
    statement_boundary(rt);
    app.target_y = static_cast<std::int16_t>(app.target_y + app.grid_top);
    statement_boundary(rt);
    app.target_x = static_cast<std::int16_t>(app.target_x + app.target_x);
    statement_boundary(rt);
    // Each test sees the result of the one before.
    if (app.cursor_x < app.target_x) app.cursor_x = static_cast<std::int16_t>(app.cursor_x + 8);
    statement_boundary(rt);
    if (app.cursor_y < app.target_y) app.cursor_y = static_cast<std::int16_t>(app.cursor_y + 4);
    statement_boundary(rt);
    if (app.cursor_x > app.target_x) app.cursor_x = static_cast<std::int16_t>(app.cursor_x - 8);
    statement_boundary(rt);
    if (app.cursor_y > app.target_y) app.cursor_y = static_cast<std::int16_t>(app.cursor_y - 4);
    statement_boundary(rt);
    const long double pulse = app.pulse;
    draw_frame(rt, app, {colour_of(pulse + 176 + 32), colour_of(pulse + 104 + 32), colour_of(pulse)});
}

void draw_cell_texts(Runtime& rt, BingoApp& app)
{
    if (app.shown_cell != app.selected_cell) draw_description(rt, app);
    app.shown_cell = app.selected_cell;
    statement_boundary(rt);
    // The angles move only between passes: the waves are worked out once,
    // when the first marked cell needs them.
    std::optional<MarkWaves> waves;
    for (int cell = 1; cell <= card_cells; ++cell) {
        screen_color(page_of(rt), 29);
        statement_boundary(rt);
        const TextPlace place = cell_text_place(cell);
        screen_locate(page_of(rt), place.row, place.column);
        statement_boundary(rt);
        const CardCell& card_cell = app.card[static_cast<std::size_t>(cell - 1)];
        if (card_cell.mark != MarkNone) {
            if (!waves) waves = mark_waves(app);
            screen_color(page_of(rt), mark_colour(*waves, card_cell.mark, cell));
        }
        statement_boundary(rt);
        screen_print(page_of(rt), card_cell.text, true);
        statement_boundary(rt);
    }
}
