/*
 * Turns the key text in app.current_key into an action by table, then moves the selection or
 * changes the mark of the selected cell. The lookups and the cell arithmetic depend on their
 * arguments alone; only handle_play_key touches the app, and nothing is drawn here.
 */
#include "app/play_keys.h"

#include <array>
#include <string_view>

#include "app/frame.h"
#include "platform/runtime.h"

namespace {

using namespace std::literals;

struct KeyRow {
    // The sv literals carry their length, so the arrow keys keep both characters; a plain string
    // literal converted to string_view would end at the NUL and be empty, and no arrow would
    // match.
    std::string_view key;
    PlayAction action;
};

// Compared in this order; the first match acts. Extended keys are NUL and
// the key's scan-code letter.
constexpr std::array<KeyRow, 7> key_table{{
    {"\0K"sv, PlayAction::move_left},   // Left arrow
    {"\0M"sv, PlayAction::move_right},  // Right arrow
    {"\0H"sv, PlayAction::move_up},     // Up arrow
    {"\0P"sv, PlayAction::move_down},   // Down arrow
    {"\r"sv, PlayAction::mark_enter},   // Enter, code 13
    {" "sv, PlayAction::mark_space},    // Space, code 32
    {"\x1b"sv, PlayAction::escape},     // Escape, code 27
}};

struct MarkRow {
    MarkState present;
    MarkState after_enter;
    MarkState after_space;
};

// Each key switches its own mark on and off and replaces the other one.
constexpr std::array<MarkRow, 3> mark_table{{
    {MarkNone, MarkEnter, MarkSpace},
    {MarkEnter, MarkNone, MarkSpace},
    {MarkSpace, MarkEnter, MarkNone},
}};

constexpr std::int16_t first_cell = 1;
constexpr std::int16_t last_cell = card_cells;

}  // namespace

PlayAction play_action(const Text& key)
{
    for (const KeyRow& row : key_table) {
        if (key == row.key) return row.action;
    }
    return PlayAction::none;
}

std::int16_t cell_after_move(std::int16_t cell, PlayAction move)
{
    const int columns = card_columns;
    int next = cell;
    // Up and down wrap within a column: up from cell 3 gives 3 + 25 - 5 = 23, and down from 23
    // gives 23 - 20 = 3. Left and right run on through the rows instead, from 5 to 6 and from 25
    // to 1.
    switch (move) {
    case PlayAction::move_left: next = cell == first_cell ? last_cell : cell - 1; break;
    case PlayAction::move_right: next = cell == last_cell ? first_cell : cell + 1; break;
    case PlayAction::move_up: next = cell <= columns ? cell + last_cell - columns : cell - columns; break;
    case PlayAction::move_down: next = cell > last_cell - columns ? cell - (last_cell - columns) : cell + columns; break;
    default: break;
    }
    return static_cast<std::int16_t>(next);
}

MarkState mark_after(MarkState mark, PlayAction key)
{
    for (const MarkRow& row : mark_table) {
        if (row.present != mark) continue;
        if (key == PlayAction::mark_enter) return row.after_enter;
        if (key == PlayAction::mark_space) return row.after_space;
    }
    // Reached for actions other than the two mark keys, which leave the mark as it is.
    return mark;
}

void handle_play_key(Runtime& rt, BingoApp& app)
{
    const PlayAction action = play_action(app.current_key);
    statement_boundary(rt);
    switch (action) {
    case PlayAction::move_left:
    case PlayAction::move_right:
    case PlayAction::move_up:
    case PlayAction::move_down:
        app.selected_cell = cell_after_move(app.selected_cell, action);
        break;
    case PlayAction::mark_enter:
    case PlayAction::mark_space: {
        // Cells count from 1 and the array from 0, so selected_cell must stay within 1 to 25;
        // cell_after_move keeps it there.
        CardCell& cell = app.card[static_cast<std::size_t>(app.selected_cell - 1)];
        cell.mark = mark_after(cell.mark, action);
        break;
    }
    case PlayAction::escape: bingo_end(rt, app);
    case PlayAction::none: break;
    }
    statement_boundary(rt);
}
