#include "keyboard/key_repeat.h"

#include "keyboard/key_symbols.h"

namespace {

// Modifier and lock keys (Num Lock up to the Windows keys) are never
// repeated: a repeated Shift means nothing, a repeated lock would flip it.
constexpr KeySymbol last_modifier_symbol{314};

bool repeats(KeySymbol symbol)
{
    return symbol != key_symbol::none && !(symbol >= key_symbol::num_lock && symbol <= last_modifier_symbol);
}

// Tick counts wrap after about 49.7 days; compare by difference.
bool reached(std::uint32_t now_ms, std::uint32_t due_ms)
{
    return static_cast<std::int32_t>(now_ms - due_ms) >= 0;
}

}  // namespace

void key_repeat_enable(KeyRepeat& repeat, bool enabled)
{
    repeat.enabled = enabled;
    if (!enabled) repeat.held.reset();
}

void key_repeat_observe(KeyRepeat& repeat, const KeyEvent& event, std::uint32_t now_ms)
{
    if (!event.pressed) {
        if (repeat.held && repeat.held->symbol == event.symbol) repeat.held.reset();
        return;
    }
    if (!repeat.enabled || !repeats(event.symbol)) return;
    repeat.held = event;
    repeat.next_due_ms = now_ms + key_repeat_delay_ms;
}

std::optional<KeyEvent> key_repeat_due(KeyRepeat& repeat, std::uint32_t now_ms)
{
    if (!repeat.enabled || !repeat.held || !reached(now_ms, repeat.next_due_ms)) return std::nullopt;
    repeat.next_due_ms += key_repeat_interval_ms;
    if (reached(now_ms, repeat.next_due_ms)) repeat.next_due_ms = now_ms + key_repeat_interval_ms;
    return repeat.held;
}

std::optional<std::uint32_t> key_repeat_next_due(const KeyRepeat& repeat)
{
    if (!repeat.enabled || !repeat.held) return std::nullopt;
    return repeat.next_due_ms;
}
