// The main thread's side of the Windows back end: its sleep until there is
// work, its event pass and its exit requests.

#include <array>
#include <cmath>

#include "backend_win32/clock.h"
#include "backend_win32/win32_back_end.h"
#include "keyboard/key_repeat.h"
#include "keyboard/keyboard_layer.h"
#include "platform/program.h"
#include "keyboard/windows_virtual_keys.h"

std::uint32_t Win32BackEnd::ticks()
{
    return clock_ticks();
}

// The main thread sleeps on its message queue, the wake event and, for a
// deadline, its own timer, which keeps the time without a raised system
// timer (precise_timer.h).
void Win32BackEnd::wait_for_work(std::optional<std::uint32_t> deadline, bool window_events)
{
    const std::array<HANDLE, 2> handles{wake_event_, main_timer_.handle()};
    DWORD count = 1;
    DWORD timeout = INFINITE;
    if (deadline) {
        const double left = clock_ms_until(*deadline);
        if (!(left > 0) || !main_timer_.valid()) {
            timeout = left > 0 ? static_cast<DWORD>(std::ceil(left)) : 0;
        } else {
            main_timer_.arm_in(left);
            count = 2;
        }
    }
    // Messages other threads send to the window (a message box it owns
    // disables it, for one) are always served, or their senders would wait.
    const DWORD wake_mask = window_events ? QS_ALLINPUT : QS_SENDMESSAGE;
    const DWORD woken = MsgWaitForMultipleObjectsEx(count, handles.data(), timeout, wake_mask, MWMO_INPUTAVAILABLE);
    if (woken == WAIT_OBJECT_0 + count && !window_events) {
        MSG message{};
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

void Win32BackEnd::keep_key_repeat_with_focus()
{
    if (state_.focus_lost) {
        state_.focus_lost = false;
        keyboard_focus_lost(program_->keyboard);
    }
    if (state_.focused != program_->key_repeat.enabled) key_repeat_enable(program_->key_repeat, state_.focused);
}

void Win32BackEnd::sync_lock_keys()
{
    if (!program_->key_state_bound) return;
    const bool caps = (program_->key_state(virtual_key::caps_lock) & 1) != 0;
    const bool num = (program_->key_state(virtual_key::num_lock) & 1) != 0;
    keyboard_sync_locks(program_->keyboard, caps, num);
}

void Win32BackEnd::take_key_message(const MSG& message)
{
    const std::vector<KeyAction> actions =
        is_key_message(message.message) ? keys_.take(message) : keys_.take_character(message);
    if (!actions.empty()) sync_lock_keys();
    for (const KeyAction& action : actions) {
        switch (action.kind) {
        case KeyAction::Kind::event:
            key_repeat_observe(program_->key_repeat, action.event, ticks());
            keyboard_handle_event(program_->keyboard, action.event);
            break;
        case KeyAction::Kind::number_down: key_down(program_->keyboard, action.number); break;
        case KeyAction::Kind::number_up: key_up(program_->keyboard, action.number); break;
        }
    }
}

bool Win32BackEnd::pump_events()
{
    MSG message{};
    while (!state_.close_requested && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            state_.close_requested = true;
        } else if (message.hwnd == window_ && (is_key_message(message.message) ||
                                               is_character_message(message.message))) {
            // Alt+F4 stays the system's: it closes the window.
            if (message.message == WM_SYSKEYDOWN && message.wParam == VK_F4) DispatchMessageW(&message);
            take_key_message(message);
        } else {
            DispatchMessageW(&message);
        }
        keep_key_repeat_with_focus();
    }
    keep_key_repeat_with_focus();
    if (state_.close_requested) return false;  // the rest of the queue stays unread
    if (auto repeated = key_repeat_due(program_->key_repeat, ticks())) {
        keyboard_handle_event(program_->keyboard, *repeated);
    }
    return true;
}

std::optional<std::uint32_t> Win32BackEnd::next_timed_pass()
{
    return key_repeat_next_due(program_->key_repeat);
}
