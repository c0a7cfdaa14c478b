#include "backend_win32/missed_releases.h"

#include <wtsapi32.h>

#include "backend_win32/raw_keys.h"
#include "backend_win32/system_function.h"

namespace {

using RegisterSessionNotification = BOOL(WINAPI*)(HWND, DWORD);
using UnregisterSessionNotification = BOOL(WINAPI*)(HWND);

}  // namespace

void watch_session_changes(HWND window)
{
    static const auto register_notification =
        system_function<RegisterSessionNotification>(L"wtsapi32.dll", "WTSRegisterSessionNotification");
    // Without the notes the program still runs; a key held over a lock then
    // stays down until it is pressed again.
    if (register_notification != nullptr) register_notification(window, NOTIFY_FOR_THIS_SESSION);
}

void unwatch_session_changes(HWND window)
{
    static const auto unregister_notification =
        system_function<UnregisterSessionNotification>(L"wtsapi32.dll", "WTSUnRegisterSessionNotification");
    if (unregister_notification != nullptr) unregister_notification(window);
}

bool let_go_of_missed_releases(RawKeys& keys, UINT message, WPARAM wparam)
{
    switch (message) {
    // Every kind of change: locked, unlocked, the console or a remote
    // connection come or gone, a log-on or log-off. Each moves the keyboard
    // away from this desktop or back to it.
    case WM_WTSSESSION_CHANGE: keys.let_go_all(); return true;
    case WM_INPUT_DEVICE_CHANGE:
        // A new keyboard loses no release; an unplugged one's held keys are
        // never reported up. Which keys it held raw input does not say.
        if (wparam == GIDC_REMOVAL) keys.let_go_all();
        return true;
    default: return false;
    }
}
