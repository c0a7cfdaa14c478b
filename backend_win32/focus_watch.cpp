/*
 * Passes two WinEvent hooks' calls to one FocusWatch, which lets held keys go and keeps the
 * caption in step with the foreground window's reach. cut_off_ holds the last answer, and
 * foreground_changed acts only when a new one differs. The RawKeys given to start must live until
 * stop, as only its address is kept.
 */
#include "backend_win32/focus_watch.h"

#include "backend_win32/focus_reach.h"
#include "backend_win32/raw_keys.h"
#include "platform/global_keys_caption.h"

namespace {

// The hooks' calls carry no context: the one watch that listens.
FocusWatch* listening_watch = nullptr;

void CALLBACK on_win_event(HWINEVENTHOOK, DWORD event, HWND, LONG, LONG, DWORD, DWORD)
{
    // Null before start and after stop; a call arriving then is dropped.
    if (listening_watch == nullptr) return;
    if (event == EVENT_SYSTEM_DESKTOPSWITCH) {
        listening_watch->desktop_switched();
    } else {
        listening_watch->foreground_changed();
    }
}

HWINEVENTHOOK hook(DWORD event)
{
    // Every process and thread, from outside them: no DLL is put into them.
    return SetWinEventHook(event, event, nullptr, on_win_event, 0, 0, WINEVENT_OUTOFCONTEXT);
}

void unhook(HWINEVENTHOOK& hook)
{
    if (hook != nullptr) UnhookWinEvent(hook);
    hook = nullptr;
}

}  // namespace

void FocusWatch::start(HWND window, RawKeys& keys)
{
    window_ = window;
    keys_ = &keys;
    listening_watch = this;
    // A second start adds no second hook, but tries again one that Windows refused.
    if (foreground_hook_ == nullptr) foreground_hook_ = hook(EVENT_SYSTEM_FOREGROUND);
    if (desktop_hook_ == nullptr) desktop_hook_ = hook(EVENT_SYSTEM_DESKTOPSWITCH);
    foreground_changed();
}

void FocusWatch::stop()
{
    unhook(foreground_hook_);
    unhook(desktop_hook_);
    if (listening_watch == this) listening_watch = nullptr;
    keys_ = nullptr;
    // With the hooks gone no event would clear the note, so it is cleared here.
    if (cut_off_) {
        cut_off_ = false;
        show_caption();
    }
}

void FocusWatch::set_program_caption(HWND window, const Text& caption)
{
    window_ = window;
    program_caption_ = caption;
    show_caption();
}

void FocusWatch::foreground_changed()
{
    const bool cut_off = global_keys_cut_off(keys_ != nullptr, foreground_window_reach);
    if (cut_off == cut_off_) return;
    // Keys held as the focus moved out of reach are released there, unheard.
    if (cut_off) keys_->let_go_all();
    cut_off_ = cut_off;
    show_caption();
}

void FocusWatch::desktop_switched()
{
    // Let go first: the call below returns early when the reach is unchanged.
    if (keys_ != nullptr) keys_->let_go_all();
    foreground_changed();
}

void FocusWatch::show_caption()
{
    if (window_ != nullptr) SetWindowTextA(window_, window_caption(program_caption_, cut_off_).c_str());
}
