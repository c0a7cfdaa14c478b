// The back end's window as the program asks for it: its caption, icon and
// end, and the full-screen layouts of the monitor it is on.
#include <windows.h>

#include "backend_win32/missed_releases.h"
#include "backend_win32/monitor.h"
#include "backend_win32/program_resources.h"
#include "backend_win32/win32_back_end.h"
#include "backend_win32/window.h"
#include "presentation/display_scale.h"

// The caption is in the program's own code page, as the system takes it,
// with a note while the global keys cannot reach the focused window.
void Win32BackEnd::set_caption(const Text& caption)
{
    focus_watch_.set_program_caption(window_, caption);
}

// The icon the .exe carries (its resource), for the title bar and Alt+Tab.
void Win32BackEnd::set_icon()
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    auto icon = [&](int size) {
        return reinterpret_cast<LPARAM>(
            LoadImageW(instance, MAKEINTRESOURCEW(PROGRAM_ICON_RESOURCE), IMAGE_ICON, size, size, 0));
    };
    SendMessageW(window_, WM_SETICON, ICON_BIG, icon(GetSystemMetrics(SM_CXICON)));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, icon(GetSystemMetrics(SM_CXSMICON)));
}

void Win32BackEnd::close_window()
{
    unwatch_session_changes(window_);
    DestroyWindow(window_);
    window_ = nullptr;
}

// The full-screen layouts (the whole monitor, its 4:3 area) as the
// presenter chooses among them, for the monitor the window is on: each a
// surface that the window shows at a whole factor.
std::vector<DisplayMode> Win32BackEnd::full_screen_modes()
{
    const RECT screen = monitor_area(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST));
    return full_screen_surfaces({screen.right - screen.left, screen.bottom - screen.top}, program_page);
}
