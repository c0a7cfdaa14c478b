// The error dialogs: MessageBoxA, owned by the program's window and on top
// of other windows, blocking only the thread that asks. When the process
// begins to end, the open boxes are closed and no new one opens.
//
// A box is found for closing through a hook of the asking thread, which
// sees the box's window as it is made. The cancel and the hook each write
// their side before they read the other's, so a box made while the cancel
// runs is closed by one of the two.

#include <windows.h>

#include <array>
#include <atomic>
#include <mutex>
#include <string_view>
#include <vector>

#include "backend_win32/win32_back_end.h"

namespace {

std::atomic<bool> cancelled{false};

// The boxes open now, with the button that closes each.
struct OpenBox {
    HWND window;
    WPARAM closing_button;
};
std::mutex open_boxes_mutex;
std::vector<OpenBox> open_boxes;

thread_local WPARAM closing_button = IDNO;

void close_box(HWND box, WPARAM button)
{
    PostMessageW(box, WM_COMMAND, button, 0);
}

// A message box is a dialog of the system's dialog class.
bool is_message_box(HWND window)
{
    std::array<wchar_t, 16> name{};
    const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return std::wstring_view(name.data(), static_cast<std::size_t>(length)) == L"#32770";
}

LRESULT CALLBACK watch_box(int code, WPARAM wparam, LPARAM lparam)
{
    auto* box = reinterpret_cast<HWND>(wparam);
    if (code == HCBT_ACTIVATE && is_message_box(box)) {
        {
            const std::lock_guard lock(open_boxes_mutex);
            open_boxes.push_back({box, closing_button});
        }
        if (cancelled.load()) close_box(box, closing_button);
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

void forget_boxes_of_this_thread()
{
    const DWORD thread = GetCurrentThreadId();
    const std::lock_guard lock(open_boxes_mutex);
    std::erase_if(open_boxes, [thread](const OpenBox& box) {
        return !IsWindow(box.window) || GetWindowThreadProcessId(box.window, nullptr) == thread;
    });
}

MessageBoxResult result_of(int answer)
{
    switch (answer) {
    case IDYES: return MessageBoxResult::answered_yes;
    case IDNO: return MessageBoxResult::answered_no;
    case IDOK: return MessageBoxResult::answered_ok;
    default: return MessageBoxResult::not_shown;
    }
}

}  // namespace

MessageBoxResult Win32BackEnd::message_box(const std::string& body, const std::string& caption,
                                           DialogButtons buttons)
{
    if (cancelled.load()) return MessageBoxResult::cancelled;
    // Frames stop while the box waits for its answer.
    frame_resolution_.frames_stop();
    const bool yes_no = buttons == DialogButtons::yes_no;
    closing_button = yes_no ? IDNO : IDOK;
    HHOOK hook = SetWindowsHookExW(WH_CBT, watch_box, nullptr, GetCurrentThreadId());
    const UINT style = (yes_no ? MB_YESNO | MB_ICONQUESTION : MB_OK | MB_ICONERROR) | MB_SYSTEMMODAL |
                       MB_SETFOREGROUND;
    const int answer = MessageBoxA(IsWindow(window_) ? window_ : nullptr, body.c_str(), caption.c_str(), style);
    if (hook != nullptr) UnhookWindowsHookEx(hook);
    forget_boxes_of_this_thread();
    if (cancelled.load()) return MessageBoxResult::cancelled;
    return answer == 0 ? MessageBoxResult::not_shown : result_of(answer);
}

void Win32BackEnd::cancel_message_boxes()
{
    cancelled.store(true);
    const std::lock_guard lock(open_boxes_mutex);
    for (const OpenBox& box : open_boxes) close_box(box.window, box.closing_button);
}
