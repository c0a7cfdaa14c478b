#include "app/global_keys.h"

#include <array>
#include <string_view>

#include "platform/runtime.h"

namespace {

using namespace std::literals;

struct GlobalKeyRow {
    int virtual_key;
    std::string_view key;  // the key text it stands for on the card
};

// Polled in this order; a key further down wins over one above it.
constexpr std::array<GlobalKeyRow, 6> global_key_table{{
    {virtual_key::up, "\0H"sv},              // Up arrow: move up
    {virtual_key::down, "\0P"sv},            // Down arrow: move down
    {virtual_key::left, "\0K"sv},            // Left arrow: move left
    {virtual_key::right, "\0M"sv},           // Right arrow: move right
    {virtual_key::keypad_3, " "sv},          // keypad 3: the Space mark
    {virtual_key::keypad_decimal, "\r"sv},   // keypad decimal point: the Enter mark
}};

// After a delivery nothing is delivered for this many passes.
constexpr std::int16_t repeat_passes = 10;

bool key_down(Runtime& rt, int virtual_key)
{
    // The top bit of the 16-bit state is set while the key is down.
    return rt.hooks.get_key_state(virtual_key) < 0;
}

}  // namespace

void poll_global_keys(Runtime& rt, BingoApp& app)
{
    app.current_key.clear();
    statement_boundary(rt);
    app.gk_previous = app.gk_current;
    statement_boundary(rt);
    if (app.gk_current.empty()) app.gk_repeat = 0;
    statement_boundary(rt);
    for (const GlobalKeyRow& row : global_key_table) {
        if (key_down(rt, row.virtual_key)) app.gk_current = row.key;
        statement_boundary(rt);
    }
    if (app.gk_previous != app.gk_current && app.gk_repeat == 0) {
        app.current_key = app.gk_current;
        app.gk_repeat = 1;
    }
    statement_boundary(rt);
    if (app.gk_repeat > 0) app.gk_repeat = static_cast<std::int16_t>(app.gk_repeat + 1);
    statement_boundary(rt);
    if (app.gk_repeat > repeat_passes) {
        app.gk_repeat = 0;
        app.gk_current.clear();
    }
    statement_boundary(rt);
}

void toggle_global_keys(Runtime& rt, BingoApp& app)
{
    if (app.global_keys_on == 0) {
        app.global_keys_on = 1;
    } else if (app.global_keys_on == 1) {
        app.global_keys_on = 0;
    }
    statement_boundary(rt);
}
