/*
 * Advances the animation state kept in BingoApp by one step per call, and ends the program on
 * request. Each sum is formed in long double and rounded once, when it is stored back as a double.
 */
#include "app/frame.h"

#include "app/app_numbers.h"
#include "platform/runtime.h"

void frame_tick(Runtime& rt, BingoApp& app)
{
    // The angles are not wrapped here: at 60 ticks a second phase_a gains about 0.6 each second
    // and phase_e about 6.
    app.phase_a = static_cast<double>(wide(app.phase_a) + 0.01);
    statement_boundary(rt);
    app.phase_b = static_cast<double>(wide(app.phase_b) + 0.001);
    statement_boundary(rt);
    app.phase_d = static_cast<double>(wide(app.phase_d) + 0.02);
    statement_boundary(rt);
    app.phase_c = static_cast<double>(wide(app.phase_c) + 0.05);
    statement_boundary(rt);
    app.phase_e = static_cast<double>(wide(app.phase_e) + 0.1);
    statement_boundary(rt);
    frame_limit(rt.frame, rt.clock, rt.errors, frames_per_second, rt.application_sleep);
    statement_boundary(rt);
}

void pulse_step(Runtime& rt, BingoApp& app)
{
    // Steps of 0.5 from 18 meet 17 and 30 exactly, so the comparisons are exact.
    if (app.grid_shade > 240) app.grid_shade = static_cast<double>(wide(app.grid_shade) - 0.5);
    statement_boundary(rt);
    // From 18, 24 rising steps reach 30, then 26 falling ones reach 17. A pulse off the half-step
    // grid would miss both turning points and run on.
    if (app.pulse_falling == 1) {
        app.pulse = static_cast<double>(wide(app.pulse) - 0.5);
        statement_boundary(rt);
        if (app.pulse == 17) app.pulse_falling = 0;
        statement_boundary(rt);
    } else if (app.pulse_falling == 0) {
        app.pulse = static_cast<double>(wide(app.pulse) + 0.5);
        statement_boundary(rt);
        if (app.pulse == 30) app.pulse_falling = 1;
        statement_boundary(rt);
    }
}

void escape_check(Runtime& rt, BingoApp& app)
{
    if (app.current_key == char_text(rt.errors, 27)) bingo_end(rt, app);
    statement_boundary(rt);
}

void intro_nudge(Runtime& rt, BingoApp& app)
{
    app.phase_a = static_cast<double>(wide(app.phase_a) + 0.05);
    statement_boundary(rt);
}

void bingo_end(Runtime& rt, BingoApp& app)
{
    // Has to come first, since application_end does not return.
    app.phase = AppPhase::Ended;
    application_end(rt);
}
