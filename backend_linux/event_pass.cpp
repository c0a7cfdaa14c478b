// The main loop's event pass: key repeat only while the window has the
// focus, the lock keys as the X server sees them, then every queued SDL
// event, and the program's own key repeat when it is due.

#include <SDL.h>

#include "backend_linux/sdl_back_end.h"
#include "keyboard/key_repeat.h"
#include "keyboard/keyboard.h"
#include "platform/program.h"
#include "keyboard/windows_virtual_keys.h"

namespace {

void keep_key_repeat_with_focus(Program& program)
{
    const Uint8 state = SDL_GetAppState();
    const bool focused = (state & SDL_APPINPUTFOCUS) != 0 && (state & SDL_APPACTIVE) != 0;
    if (focused == program.key_repeat.enabled) return;
    key_repeat_enable(program.key_repeat, focused);
}

void sync_lock_keys(Program& program)
{
    if (!program.key_state_bound) return;
    const bool caps = (program.key_state(virtual_key::caps_lock) & 1) != 0;
    const bool num = (program.key_state(virtual_key::num_lock) & 1) != 0;
    keyboard_sync_locks(program.keyboard, caps, num);
}

KeyEvent key_event_of(const SDL_KeyboardEvent& event)
{
    KeyEvent key;
    key.pressed = event.type == SDL_KEYDOWN;
    key.symbol = static_cast<KeySymbol>(event.keysym.sym);
    key.unicode = event.keysym.unicode;
    key.modifiers = static_cast<unsigned>(event.keysym.mod);
    return key;
}

// Every queued SDL event; false on a quit (the rest of the queue stays unread).
bool take_sdl_event_queue(Program& program, const SteadyTicks& clock)
{
    SDL_PumpEvents();
    keep_key_repeat_with_focus(program);
    // The lock keys matter only to the keys about to be read, and asking the
    // X server costs a round trip: only before the first event of a pass.
    bool locks_synced = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (!locks_synced) {
            sync_lock_keys(program);
            locks_synced = true;
        }
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyEvent key = key_event_of(event.key);
            key_repeat_observe(program.key_repeat, key, clock.ticks());
            keyboard_handle_event(program.keyboard, key);
            break;
        }
        case SDL_ACTIVEEVENT:
            if (event.active.gain == 0 && (event.active.state & SDL_APPINPUTFOCUS) != 0) {
                keyboard_focus_lost(program.keyboard);
            }
            break;
        case SDL_QUIT: return false;
        default: break;  // mouse and controllers: not used
        }
    }
    return true;
}

}  // namespace

bool event_pass(Program& program, const SteadyTicks& clock, bool take_sdl_events)
{
    if (take_sdl_events && !take_sdl_event_queue(program, clock)) return false;
    if (auto repeated = key_repeat_due(program.key_repeat, clock.ticks())) {
        keyboard_handle_event(program.keyboard, *repeated);
    }
    return true;
}
