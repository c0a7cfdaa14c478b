/*
 * Asks for the file name and the seed on fixed rows, seeds the generator from the second answer,
 * and shows or removes the failure message below them. Both the message and its removal paint
 * black boxes over whole text rows. The calls alternate: a failure is shown, the prompts run again
 * over it, and only then is it cleared.
 */
#include "app/prompts.h"

#include <array>

#include "app/app_numbers.h"
#include "platform/line_entry.h"
#include "platform/runtime.h"
#include "screen/drawing.h"
#include "screen/text_layer.h"
#include "values/random.h"

namespace {

constexpr int cell_height = 8;
// Rows 16 to 21: the two prompts, the loader's own messages below them (at
// the text cursor, rows 18 and 19) and the failure message.
constexpr int area_first_row = file_prompt_row;
constexpr int area_last_row = 21;
constexpr int message_first_row = 18;

void prompt(Runtime& rt, int row, std::string_view label, InputTarget target)
{
    screen_locate(page_of(rt), row, prompt_column);
    statement_boundary(rt);
    screen_print(page_of(rt), label, false);
    statement_boundary(rt);
    screen_print(page_of(rt), "? ", false);
    statement_boundary(rt);
    const std::array<InputTarget, 1> targets{target};
    keyboard_input(rt, targets, true);
    // A stop requested during the entry ends the program here, before an unfinished answer can
    // seed the generator or name a file.
    if (rt.lifecycle.stop_requested.load(std::memory_order_acquire)) program_end(rt);
    statement_boundary(rt);
}

void clear_rows(Runtime& rt, int first_row, int last_row)
{
    // Text rows count from 1 and are 8 pixels high: rows 18 to 21 cover y 136 to 167, both
    // included.
    const float top = static_cast<float>((first_row - 1) * cell_height);
    const float bottom = static_cast<float>(last_row * cell_height - 1);
    screen_line(page_of(rt), 0, top, 639, bottom, 0, LineShape::filled_box);
    statement_boundary(rt);
}

}  // namespace

void ask_prompts(Runtime& rt, BingoApp& app)
{
    app.phase = AppPhase::Prompts;
    screen_color(page_of(rt), 15);
    statement_boundary(rt);
    prompt(rt, file_prompt_row, "File", &app.objective_file_name);
    prompt(rt, seed_prompt_row, "Seed", &app.seed);
    random_seed(rt.random, app.seed);
    statement_boundary(rt);
    app.ball_hue = 0;
    statement_boundary(rt);
}

void show_load_failure(Runtime& rt, const Text& message)
{
    clear_rows(rt, area_first_row, area_last_row);
    screen_color(page_of(rt), 15);
    statement_boundary(rt);
    screen_locate(page_of(rt), failure_row, prompt_column);
    statement_boundary(rt);
    screen_print(page_of(rt), message, true);
    statement_boundary(rt);
}

// Starts at row 18, so the answers just typed on rows 16 and 17 stay on the page.
void clear_load_failure(Runtime& rt) { clear_rows(rt, message_first_row, area_last_row); }
