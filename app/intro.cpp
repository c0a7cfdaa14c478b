/*
 * Plays the opening animation in four blocking steps, grow, flash, bands and text, each of which
 * sets app.phase on entry and names the next phase before it returns. The order matters because
 * they hand state on: growing needs app.deadline set beforehand and sets the flash's own, and the
 * half width it reaches fixes the width of the flash and both bands. The two timed steps redraw a
 * cleared page on each pass, while the bands and texts go over what is already there.
 */
#include "app/intro.h"

#include "app/app_numbers.h"
#include "app/frame.h"
#include "app/print_at.h"
#include "platform/runtime.h"
#include "screen/drawing.h"
#include "screen/text_layer.h"

namespace {

constexpr float half_a_day = 43200;
constexpr int centre_x = 320;

float clock_now(Runtime& rt) { return timer_now(rt.clock, rt.errors); }

// The end of each pass of the two timed phases.
void present_pass(Runtime& rt, BingoApp& app)
{
    intro_nudge(rt, app);
    screen_display(rt);
    statement_boundary(rt);
    frame_limit(rt.frame, rt.clock, rt.errors, frames_per_second, rt.application_sleep);
    statement_boundary(rt);
}

}  // namespace

bool deadline_passed(float now, double deadline)
{
    // Both sides are compared in single precision.
    const float due = static_cast<float>(deadline);
    // The second test catches midnight: a deadline of 86401 is 1.5 ahead at 86399.5, so not yet
    // due, but 86400.5 ahead once the clock reads 0.5, which counts as passed. Deadlines must
    // therefore lie less than half a day ahead.
    return now > due || due - now > half_a_day;
}

void intro_grow(Runtime& rt, BingoApp& app)
{
    app.phase = AppPhase::IntroGrow;
    for (;;) {
        screen_clear(page_of(rt));
        statement_boundary(rt);
        pulse_step(rt, app);
        escape_check(rt, app);
        if (app.box_y < 64) app.box_y = static_cast<std::int16_t>(app.box_y + 1);
        statement_boundary(rt);
        if (app.box_half_width < 170) app.box_half_width = static_cast<std::int16_t>(app.box_half_width + 2);
        statement_boundary(rt);
        // The step follows box_y, so the box brightens faster as it moves down; at y 64 it gains
        // 0.16 a pass.
        app.box_shade = static_cast<double>(wide(app.box_shade) + app.box_y / 400.0L);
        statement_boundary(rt);
        const int half = app.box_half_width;
        screen_line(page_of(rt), static_cast<float>(centre_x + half), app.box_y,
                    static_cast<float>(centre_x - half), static_cast<float>(app.box_y + 96),
                    colour_of(wide(app.box_shade) + 16), LineShape::filled_box);
        statement_boundary(rt);
        const bool over = deadline_passed(clock_now(rt), app.deadline);
        statement_boundary(rt);
        if (over) {
            // Read afresh, so the flash gets its 0.3 seconds from here. This pass returns before
            // present_pass, leaving its last box undisplayed.
            app.deadline = static_cast<double>(static_cast<long double>(clock_now(rt)) + 0.3);
            statement_boundary(rt);
            app.phase = AppPhase::IntroFlash;
            return;
        }
        present_pass(rt, app);
    }
}

void intro_flash(Runtime& rt, BingoApp& app)
{
    app.phase = AppPhase::IntroFlash;
    // The bottom edge of the fully grown box, 64 + 96.
    app.box_y = 160;
    statement_boundary(rt);
    for (;;) {
        screen_clear(page_of(rt));
        statement_boundary(rt);
        pulse_step(rt, app);
        escape_check(rt, app);
        const int half = app.box_half_width;
        screen_line(page_of(rt), static_cast<float>(centre_x + half), 64, static_cast<float>(centre_x - half),
                    app.box_y, 15, LineShape::filled_box);
        statement_boundary(rt);
        const bool over = deadline_passed(clock_now(rt), app.deadline);
        statement_boundary(rt);
        if (over) {
            app.phase = AppPhase::IntroBands;
            return;
        }
        present_pass(rt, app);
    }
}

void intro_bands(Runtime& rt, BingoApp& app)
{
    app.phase = AppPhase::IntroBands;
    const int half = app.box_half_width;
    // The upper band shades y 51 (colour 17) to y 65 (colour 31).
    for (int x = centre_x + half; x >= centre_x - half; --x) {
        for (int c = 31; c >= 17; --c) {
            screen_pset(page_of(rt), static_cast<float>(x), static_cast<float>(c + 34), static_cast<std::uint32_t>(c));
            statement_boundary(rt);
        }
    }
    screen_display(rt);
    statement_boundary(rt);
    // The lower band runs the other way: y 161 (colour 31) to y 175 (colour 17).
    for (int x = centre_x + half; x >= centre_x - half; --x) {
        int d = 0;
        statement_boundary(rt);
        for (int c = 31; c >= 17; --c) {
            // d falls by 2 while c falls by 1, so y rises by 1: c 31 with d 0 gives 161, c 30 with
            // d -2 gives 162.
            screen_pset(page_of(rt), static_cast<float>(x), static_cast<float>(c - d + 130),
                        static_cast<std::uint32_t>(c));
            statement_boundary(rt);
            d -= 2;
            statement_boundary(rt);
        }
    }
    screen_display(rt);
    statement_boundary(rt);
    app.phase = AppPhase::IntroText;
}

void intro_text(Runtime& rt, BingoApp& app)
{
    app.phase = AppPhase::IntroText;
    // Neither presented nor paced: the pulse is wound on to 30 at once and
    // the texts reach the window with the prompts.
    for (;;) {
        screen_color(page_of(rt), 15);
        statement_boundary(rt);
        print_at(rt, 10, 40, "BINGO!");
        print_at(rt, 12, 40, " v.13");
        print_at(rt, 13, 40, "by Kelvo");
        // Tested after printing, so the texts are drawn even when the pulse is 30 already. Only
        // exactly 30 ends the loop, so pulse_step must land on it.
        const bool done = app.pulse == 30;
        statement_boundary(rt);
        if (done) break;
        pulse_step(rt, app);
    }
    app.phase = AppPhase::Prompts;
}
