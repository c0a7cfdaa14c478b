/*
 * Keeps the list of held keys and decides what a press does. key_down enters the key as held, then
 * tries Break, Pause, resuming and Alt+Enter in that order, and only a press that none of them
 * takes is translated by key_code_of and queued. The modifier and lock queries read the same list,
 * so a modifier stays in force for later presses until its entry is removed.
 */
#include "keyboard/keyboard_layer.h"

#include <algorithm>

#include "keyboard/key_symbols.h"
#include "keyboard/program_keys.h"

namespace {

constexpr std::uint32_t enter_character = 13;

std::uint32_t held_number_of(std::uint32_t number)
{
    // Key number 0 (Alt with a code of 0 or 256) must stay findable in the list.
    return number == 0 ? key_number::held_zero : number;
}

void add_held(KeyboardLayer& layer, std::uint32_t number, KeySymbol source_symbol)
{
    // A repeated press of a held key adds no second entry and keeps the first source symbol;
    // key_down still goes on and can queue its code again.
    if (keyboard_holds(layer, number)) return;
    layer.held_keys.push_back(HeldKey{number, source_symbol});
}

// Ctrl+Scroll Lock and Ctrl+Pause are Break on a PC keyboard. X delivers the
// Pause key with Ctrl held as the Pause symbol on both SDL builds, so Ctrl+Pause
// must end the program here or nothing on Linux would.
bool is_break(const KeyboardLayer& layer, std::uint32_t number)
{
    if (number == key_number::break_key) return true;
    const bool ctrl_key = number == key_number::scroll_lock || number == key_number::f15 ||
                          number == key_number::pause;
    return ctrl_key && keyboard_ctrl_held(layer);
}

bool is_pause(const KeyboardLayer& layer, std::uint32_t number)
{
    return number == key_number::pause || (number == key_number::num_lock && keyboard_ctrl_held(layer));
}

}  // namespace

// The layer keeps pointers to all three arguments, so they must outlive it and its copies.
KeyboardLayer make_keyboard_layer(KeyQueue& queue, ProgramKeys& program_keys, std::atomic<int>& full_screen_requests)
{
    KeyboardLayer layer;
    layer.queue = &queue;
    layer.program_keys = &program_keys;
    layer.full_screen_requests = &full_screen_requests;
    return layer;
}

bool keyboard_holds(const KeyboardLayer& layer, std::uint32_t number)
{
    return std::any_of(layer.held_keys.begin(), layer.held_keys.end(),
                       [number](const HeldKey& key) { return key.number == number; });
}

bool keyboard_shift_held(const KeyboardLayer& layer)
{
    return keyboard_holds(layer, key_number::left_shift) || keyboard_holds(layer, key_number::right_shift);
}

bool keyboard_ctrl_held(const KeyboardLayer& layer)
{
    return keyboard_holds(layer, key_number::left_ctrl) || keyboard_holds(layer, key_number::right_ctrl);
}

bool keyboard_alt_held(const KeyboardLayer& layer)
{
    return keyboard_holds(layer, key_number::left_alt) || keyboard_holds(layer, key_number::right_alt);
}

bool keyboard_caps_lock_on(const KeyboardLayer& layer) { return keyboard_holds(layer, key_number::caps_lock); }

bool keyboard_num_lock_on(const KeyboardLayer& layer) { return keyboard_holds(layer, key_number::num_lock); }

void key_down(KeyboardLayer& layer, std::uint32_t number, KeySymbol source_symbol, KeyOrigin origin)
{
    add_held(layer, held_number_of(number), source_symbol);
    ProgramKeys& program = *layer.program_keys;
    // Break is tested before Pause because Ctrl+Pause satisfies both tests.
    if (is_break(layer, number)) {
        program.end_program();
        return;
    }
    if (is_pause(layer, number)) {
        program.suspend_program();
        return;
    }
    // The press that resumes the program stays in the held list but queues nothing and cannot
    // request full screen.
    if (program.resume_program()) return;
    if (number == enter_character && keyboard_alt_held(layer)) {
        layer.full_screen_requests->fetch_add(1, std::memory_order_acq_rel);
        return;
    }
    if (const auto code = key_code_of(layer, number, origin)) {
        // A full queue drops the key without notice.
        if (key_queue_put(*layer.queue, code->character, code->scan_code)) program.key_queued();
    }
}

void key_hold(KeyboardLayer& layer, std::uint32_t number, KeySymbol source_symbol)
{
    add_held(layer, held_number_of(number), source_symbol);
}

void key_up(KeyboardLayer& layer, std::uint32_t number)
{
    const std::uint32_t held = held_number_of(number);
    std::erase_if(layer.held_keys, [held](const HeldKey& key) { return key.number == held; });
}

void keyboard_focus_lost(KeyboardLayer& layer)
{
    // Caps Lock and Num Lock stay because their entries stand for the lock state. Without them the
    // next keyboard_sync_locks call with a lock on would pass it to key_down, which may resume a
    // suspended program.
    std::erase_if(layer.held_keys, [](const HeldKey& key) {
        return key.number != key_number::caps_lock && key.number != key_number::num_lock;
    });
    layer.alt_code = AltCode{};
}
