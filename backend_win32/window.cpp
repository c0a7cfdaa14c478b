#include "backend_win32/window.h"

#include <windows.h>

#include <mutex>

#include "backend_win32/console.h"
#include "backend_win32/missed_releases.h"
#include "backend_win32/monitor.h"
#include "backend_win32/program_resources.h"
#include "backend_win32/raw_keys.h"
#include "os/system_message.h"
#include "backend_win32/video_output.h"

namespace {

constexpr const wchar_t* window_class_name = L"TavricksBingoWindow";
// The timer that runs the main loop's work while Windows runs its own loop.
constexpr UINT_PTR modal_loop_timer = 1;
// The timer that brings the window's thread back for a picture that
// WM_PAINT left owed (repaint_debt.h).
constexpr UINT_PTR repaint_retry_timer = 2;
// Posted to itself after a display change, so the picture is fitted again
// from the message loop and never inside a presentation that Windows
// interrupted with the change.
constexpr UINT refit_message = WM_APP + 1;

WindowState& state_of(HWND window)
{
    return *reinterpret_cast<WindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

std::recursive_mutex* presenting_lock(const WindowState& state)
{
    return state.presenting_lock ? state.presenting_lock() : nullptr;
}

// Validates the window whether or not it could draw: the whole picture is
// then owed to the next presentation, and this thread looks again shortly.
void paint(HWND window)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    if (WindowState* state = reinterpret_cast<WindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        state != nullptr && state->video != nullptr && !state->video->paint(dc, presenting_lock(*state))) {
        SetTimer(window, repaint_retry_timer, repaint_retry_ms, nullptr);
    }
    EndPaint(window, &paint);
}

void retry_repaint(HWND window)
{
    KillTimer(window, repaint_retry_timer);
    if (const WindowState& state = state_of(window); state.video != nullptr && state.video->repaint_owed()) {
        InvalidateRect(window, nullptr, FALSE);
    }
}

// A fit left for later (window_refit.h) is done from the message loop,
// through the same refit as a display change.
void fit_if_owed(HWND window, WindowChange change)
{
    if (const WindowState& state = state_of(window); state.video != nullptr && state.video->fit_owed_after(change)) {
        PostMessageW(window, refit_message, 0, 0);
    }
}

// Dragging the window or opening its menu runs a loop of Windows' own in
// the main thread until the mouse is let go: a timer keeps the card moving
// and the application thread's requests served meanwhile.
bool handle_modal_loop(HWND window, UINT message, WPARAM wparam)
{
    switch (message) {
    case WM_ENTERSIZEMOVE:
        if (WindowState& state = state_of(window); state.video != nullptr) state.video->set_moving(true);
        [[fallthrough]];
    case WM_ENTERMENULOOP: SetTimer(window, modal_loop_timer, USER_TIMER_MINIMUM, nullptr); return false;
    case WM_EXITSIZEMOVE:
        if (WindowState& state = state_of(window); state.video != nullptr) {
            state.video->set_moving(false);
            fit_if_owed(window, WindowChange::move_ended);
        }
        [[fallthrough]];
    case WM_EXITMENULOOP: KillTimer(window, modal_loop_timer); return false;
    case WM_TIMER:
        if (wparam != modal_loop_timer) return false;
        if (WindowState& state = state_of(window); state.serve_main_loop) state.serve_main_loop();
        return true;
    default: return false;
    }
}

// A move to a monitor of another scale, and a change of the display.
bool handle_display_change(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_DPICHANGED:
        if (WindowState& state = state_of(window); state.video != nullptr) {
            // The window changes under the presenting lock, so no frame is
            // drawn into it half way.
            std::recursive_mutex* presenting = presenting_lock(state);
            std::unique_lock<std::recursive_mutex> lock;
            if (presenting != nullptr) lock = std::unique_lock(*presenting);
            state.video->dpi_changed(*reinterpret_cast<const RECT*>(lparam));
        }
        return true;
    case WM_DISPLAYCHANGE: PostMessageW(window, refit_message, 0, 0); return false;
    case WM_SIZE:
        if (wparam != SIZE_MINIMIZED) fit_if_owed(window, WindowChange::restored);
        return false;
    case refit_message:
        if (WindowState& state = state_of(window); state.refit_display) state.refit_display();
        return true;
    default: return false;
    }
}

// A locked screen, a switch of the console, an unplugged keyboard.
bool handle_missed_releases(HWND window, UINT message, WPARAM wparam)
{
    RawKeys* keys = state_of(window).raw_keys;
    return keys != nullptr && let_go_of_missed_releases(*keys, message, wparam);
}

// A Unicode window, so that its character messages come in UTF-16 whatever
// the system's code page.
LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (GetWindowLongPtrW(window, GWLP_USERDATA) != 0 &&
        (handle_modal_loop(window, message, wparam) || handle_display_change(window, message, wparam, lparam) ||
         handle_missed_releases(window, message, wparam))) {
        return 0;
    }
    switch (message) {
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        break;
    }
    case WM_CLOSE:
        // The shutdown closes the window once the application has ended.
        state_of(window).close_requested = true;
        return 0;
    case WM_SETFOCUS: state_of(window).focused = true; return 0;
    case WM_KILLFOCUS: {
        WindowState& state = state_of(window);
        state.focused = false;
        state.focus_lost = true;
        return 0;
    }
    case WM_INPUT:
        // Windows cleans up after the report in DefWindowProc.
        if (RawKeys* keys = state_of(window).raw_keys; keys != nullptr) keys->take(reinterpret_cast<HRAWINPUT>(lparam));
        break;
    case WM_GETDPISCALEDSIZE:
        // The size at the new monitor's whole factor; without it Windows
        // would scale the window linearly and move it away from the pointer.
        if (const WindowState& state = state_of(window);
            state.video != nullptr &&
            state.video->windowed_size_for_dpi(static_cast<int>(wparam), *reinterpret_cast<SIZE*>(lparam))) {
            return TRUE;
        }
        return FALSE;
    case WM_ERASEBKGND: return 1;  // the picture covers the whole client area
    case WM_PAINT: paint(window); return 0;
    case WM_TIMER:
        if (wparam != repaint_retry_timer) break;
        retry_repaint(window);
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lparam) == HTCLIENT && !state_of(window).pointer_shown) {
            SetCursor(nullptr);
            return TRUE;
        }
        break;
    case WM_SYSCOMMAND:
        // Alt or F10 alone would open the (absent) menu and hold every key
        // that follows; the keys are the program's.
        if ((wparam & 0xFFF0) == SC_KEYMENU) return 0;
        break;
    default: break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

bool register_window_class(HINSTANCE instance)
{
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = window_procedure;
    window_class.hInstance = instance;
    window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(PROGRAM_ICON_RESOURCE));
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    window_class.lpszClassName = window_class_name;
    return RegisterClassExW(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

HWND window_create(WindowState& state, const WindowChoice& choice, std::string& why)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!register_window_class(instance)) {
        why = "the window class could not be registered: " + system_message(GetLastError());
        return nullptr;
    }
    // Topmost keeps it above the game; the message boxes, system modal,
    // are topmost too and open above it.
    const DWORD extended_style = choice.on_top ? WS_EX_TOPMOST : 0;
    HWND window = CreateWindowExW(extended_style, window_class_name, L"Untitled", windowed_style, CW_USEDEFAULT,
                                  CW_USEDEFAULT, program_page.width, program_page.height, nullptr, nullptr, instance,
                                  &state);
    if (window == nullptr) {
        why = "the window could not be made: " + system_message(GetLastError());
        return nullptr;
    }
    // Its size at the chosen scale or that of the monitor Windows put it on.
    // A scale lowered to fit is said to the command prompt that started the
    // program, which is then let go of before the window shows.
    if (const ScaleFit fit = window_fit_picture(window, program_page, choice.scale, true); fit.lowered) {
        console_note(StandardStream::error, "bingo: " + *fit.lowered + "\n");
    }
    console_let_go();
    window_keep_square_corners(window);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    state.focused = GetFocus() == window;
    return window;
}
