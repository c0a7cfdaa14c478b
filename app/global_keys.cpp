#include "app/global_keys.h"

#include <array>
#include <string_view>

#include "platform/runtime.h"

namespace {

using namespace std::literals;

// The key text each action stands for on the card, in the poll's order
// (app/global_key_choice.h): a key further down wins over one above it.
constexpr std::array<std::string_view, global_action_count> action_key_texts{{
    "\0H"sv,  // up: move up
    "\0P"sv,  // down: move down
    "\0K"sv,  // left: move left
    "\0M"sv,  // right: move right
    " "sv,    // space: the Space mark
    "\r"sv,   // enter: the Enter mark
}};

// After a delivery nothing is delivered for this many passes.
constexpr std::int16_t repeat_passes = 10;

bool key_down(Runtime& rt, const PhysicalKey& key)
{
    return rt.hooks.global_key_down(key);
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
    for (std::size_t action = 0; action < global_action_count; ++action) {
        if (key_down(rt, app.global_keys[action])) app.gk_current = action_key_texts[action];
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

GlobalKeyListening::GlobalKeyListening(Runtime& runtime, const BingoApp& app)
    : runtime_(app.global_keys_on != 0 ? &runtime : nullptr)
{
    if (runtime_ != nullptr) runtime_->hooks.listen_global_keys(app.global_keys);
}

GlobalKeyListening::~GlobalKeyListening()
{
    if (runtime_ != nullptr) runtime_->hooks.listen_global_keys({});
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
