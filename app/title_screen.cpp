/*
 * Animates the title page until Space is read. Each pass works out the ball position from the
 * phases, draws spark, bars and balls near the bottom, displays the page, and only then changes
 * the hues, reads one key and prints the text lines. Printing the status line scrolls the page, so
 * what a pass drew moves up before the next pass draws at the same height. All state between
 * passes lives in the BingoApp.
 */
#include "app/title_screen.h"

#include <cmath>

#include "app/app_numbers.h"
#include "app/frame.h"
#include "app/global_keys.h"
#include "app/print_at.h"
#include "platform/runtime.h"
#include "screen/drawing.h"
#include "screen/text_layer.h"
#include "values/random.h"

namespace {

// The balls' centres and the sparks lie on this line; the bars fill the ten pixel rows below it,
// 221 to 230.
constexpr float ground_y = 220;

void swing_balls(Runtime& rt, BingoApp& app)
{
    // The swing is an angle and cos(phase_a) * 100 the radius, so ball_x and ball_z both stay
    // within -100 to 100 however large the tangent grows. A swing of 0 with cos(phase_a) = 1 gives
    // x = 0, z = 100.
    const long double swing = std::tan(wide(app.phase_b)) + app.phase_c;
    app.ball_x = static_cast<double>(std::cos(wide(app.phase_a)) * std::sin(swing) * 100);
    statement_boundary(rt);
    app.ball_z = static_cast<double>(std::cos(wide(app.phase_a)) * std::cos(swing) * 100);
    statement_boundary(rt);
}

void draw_spark(Runtime& rt)
{
    // The colour's number is drawn before the position's; swapping the two calls changes which
    // draw feeds which. With both at 0.5 the spark is at x = 320 in colour 26.
    const float s0 = random_next(rt.random, timer_now(rt.clock, rt.errors));
    const float s1 = random_next(rt.random, static_cast<float>(timer_now(rt.clock, rt.errors, 0.001)));
    screen_pset(page_of(rt), static_cast<float>(static_cast<long double>(s1) * 640), ground_y,
                colour_of(static_cast<long double>(s0) * 8 + 22));
    statement_boundary(rt);
}

float bar_random(Runtime& rt)
{
    return random_next(rt.random, static_cast<float>(timer_now(rt.clock, rt.errors, 0.001)));
}

// Two points a row for ten rows, the second mirrored about x = 299.5.
void draw_bars(Runtime& rt, const BingoApp& app)
{
    const std::uint32_t colour = static_cast<std::uint32_t>(app.bar_hue + 32);
    for (int t = 1; t <= 10; ++t) {
        long double r = bar_random(rt);
        screen_pset(page_of(rt), static_cast<float>(wide(app.ball_x) + 300 + r * 20), ground_y + t, colour);
        statement_boundary(rt);
        // A fresh number for the second point: the two sides share a mirrored range but are not
        // mirror images point by point. For ball_x = 40 and r = 0.5 the first point is at x = 350
        // and the second at 299 - 50 = 249.
        r = bar_random(rt);
        const long double mirrored = 299 - round_to_integer64(wide(app.ball_x) + r * 20);
        screen_pset(page_of(rt), static_cast<float>(mirrored), ground_y + t, colour);
        statement_boundary(rt);
    }
}

// An outer ring in one colour, filled, then the ball in another, filled; each
// fill starts at the centre, where the circle leaves the graphics cursor.
void draw_ball(Runtime& rt, const BingoApp& app, double centre_x, std::int16_t radius)
{
    const std::uint32_t rim = static_cast<std::uint32_t>(app.ball_hue + 160);
    const std::uint32_t body = static_cast<std::uint32_t>(app.ball_hue + 64);
    // One pixel wider than the body, so an edge in the rim colour remains round it. Each circle
    // must be closed before its fill, which stops at that circle's colour.
    screen_circle(page_of(rt), centre_x, ground_y, radius + 1, rim);
    statement_boundary(rt);
    screen_paint_relative(page_of(rt), 0, 0, rim, rim);
    statement_boundary(rt);
    screen_circle(page_of(rt), centre_x, ground_y, radius, body);
    statement_boundary(rt);
    screen_paint_relative(page_of(rt), 0, 0, body, body);
    statement_boundary(rt);
}

void draw_balls(Runtime& rt, const BingoApp& app)
{
    const long double z = app.ball_z;
    // The balls change size in opposite directions as z swings. Before the store to an integer, z
    // = 100 gives 521 / 80 and 118 / 80, while z = -100 gives 121 / 80 and 518 / 80.
    const std::int16_t near_radius = store_int16((z + round_to_integer64(z) + 321) / 80);
    statement_boundary(rt);
    const std::int16_t far_radius = store_int16((319 - round_to_integer64(z + round_to_integer64(z) + 1)) / 80.0L);
    statement_boundary(rt);
    const long double x = app.ball_x;
    // Both centres move by about twice x and mirror each other about 299.5: x = 50 puts them at
    // 381 and 218.
    draw_ball(rt, app, static_cast<double>(x + round_to_integer64(x) + 281), near_radius);
    draw_ball(rt, app, static_cast<double>(319 - round_to_integer64(x + round_to_integer64(x) + 1)), far_radius);
}

// Keeps ball_hue within 0 to 16 and the other two within 0 to 32; the drawing code adds its own
// offset to reach its part of the palette, such as 64 to 80 for a ball's body. Called after the
// drawing, so the text lines take the new hues in this pass and the balls and bars in the next.
void shift_hues(Runtime& rt, BingoApp& app)
{
    app.ball_hue = store_int16(std::sin(wide(app.phase_a)) * 8 + 8);
    statement_boundary(rt);
    app.keys_hue = store_int16(std::sin(wide(app.phase_a)) * 16 + 16);
    statement_boundary(rt);
    app.bar_hue = store_int16(std::cos(wide(app.phase_d)) * 16 + 16);
    statement_boundary(rt);
}

// The status line ends its line on the last row, which scrolls rows 1 to 29
// up by one; the header is printed after the scroll and stays on row 1.
void print_lines(Runtime& rt, const BingoApp& app)
{
    screen_locate(page_of(rt), 30, 1);
    statement_boundary(rt);
    screen_color(page_of(rt), app.keys_hue + 44);
    statement_boundary(rt);
    screen_print(page_of(rt), title_status(app), true);
    statement_boundary(rt);
    screen_color(page_of(rt), app.ball_hue + 144);
    statement_boundary(rt);
    print_at(rt, 1, 1, title_header(app));
    print_at(rt, 1, 65, title_seed(app));
}

}  // namespace

Text title_header(const BingoApp& app)
{
    return "Bingo for " + app.game_name + " by " + app.list_author + "   v." + app.list_version;
}

Text title_status(const BingoApp& app)
{
    // Both texts are padded to the same length, so the Space hint stays in its column when the
    // keys are toggled.
    if (app.global_keys_on == 0) return "Global keys OFF              Press <SPACE> to start!";
    return "Global keys ON               Press <SPACE> to start!";
}

Text title_seed(const BingoApp& app) { return "Seed is " + text_of_number(app.seed); }

bool title_pass(Runtime& rt, BingoApp& app)
{
    swing_balls(rt, app);
    draw_spark(rt);
    draw_bars(rt, app);
    draw_balls(rt, app);
    screen_display(rt);
    statement_boundary(rt);
    shift_hues(rt, app);
    // The only key read of the pass; the Enter and Space tests below both look at this one value.
    app.current_key = key_read(rt.keys, rt.errors);
    statement_boundary(rt);
    pulse_step(rt, app);
    frame_tick(rt, app);
    escape_check(rt, app);
    print_lines(rt, app);
    const bool enter = app.current_key == char_text(rt.errors, 13);
    statement_boundary(rt);
    // Comes after print_lines, so the changed status is first printed in the next pass.
    if (enter) toggle_global_keys(rt, app);
    const bool space = app.current_key == " ";
    statement_boundary(rt);
    return space;
}

void run_title_screen(Runtime& rt, BingoApp& app)
{
    app.phase = AppPhase::TitleScreen;
    // The page is not cleared: the first pass draws over the intro, the
    // prompts and whatever the loader printed.
    while (!title_pass(rt, app)) {
    }
}
