/*
 * Paints a diagonal ramp and presents it, paced by frame_limit at 60 passes a second; the loop has
 * no exit, so only an exception such as ProgramStop, caught in application_thread_main, ends it.
 */
#include "platform/sdl/demo.h"

#include "platform/runtime.h"
#include "platform/timer.h"

namespace {

void draw_colour_ramp(Screen& page)
{
    for (int y = 0; y < page.height; ++y) {
        // The mask wraps the sum: x = 200, y = 100 gives 300 & 255 = 44.
        for (int x = 0; x < page.width; ++x) page.at(x, y) = static_cast<std::uint8_t>((x + y) & 255);
    }
}

}  // namespace

void demo_routine(Runtime& runtime)
{
    screen_open(runtime, 640, 240, mode_graphics);
    statement_boundary(runtime);
    screen_set_title(runtime, "Tavrick's BINGO!");
    statement_boundary(runtime);
    for (;;) {
        draw_colour_ramp(*runtime.page);
        statement_boundary(runtime);
        screen_display(runtime);
        statement_boundary(runtime);
        frame_limit(runtime.frame, runtime.clock, runtime.errors, 60, runtime.hooks.sleep);
        statement_boundary(runtime);
    }
}
