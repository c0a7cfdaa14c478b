#include "app/play_phase.h"

#include "app/app_numbers.h"
#include "app/frame.h"
#include "app/global_keys.h"
#include "app/play_keys.h"
#include "app/play_screen.h"
#include "platform/runtime.h"
#include "screen/text_layer.h"

void enter_play_screen(Runtime& rt, BingoApp& app)
{
    app.phase = AppPhase::PlayScreen;
    screen_clear(page_of(rt));
    statement_boundary(rt);
    app.selected_cell = 13;
    statement_boundary(rt);
    app.grid_shade = 255;
    statement_boundary(rt);
    app.gk_repeat = 0;
    statement_boundary(rt);
    app.gk_previous.clear();
    statement_boundary(rt);
    app.gk_current.clear();
    statement_boundary(rt);
}

void play_pass(Runtime& rt, BingoApp& app)
{
    draw_grid(rt, app);
    draw_cell_texts(rt, app);
    pulse_step(rt, app);
    // With global keys on the key queue is not read at all, so Escape cannot
    // end play; the close button still can. Off, the keys polled would have
    // no effect, and the back end listens for them only with global keys on.
    if (app.global_keys_on != 0) {
        poll_global_keys(rt, app);
    } else {
        app.current_key = key_read(rt.keys, rt.errors);
    }
    statement_boundary(rt);
    handle_play_key(rt, app);
    escape_check(rt, app);
    frame_tick(rt, app);
    screen_display(rt);
    statement_boundary(rt);
}

void run_play_screen(Runtime& rt, BingoApp& app)
{
    enter_play_screen(rt, app);
    const GlobalKeyListening listening(rt, app);
    for (;;) play_pass(rt, app);
}
