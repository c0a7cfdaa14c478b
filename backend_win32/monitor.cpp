/*
 * Measures monitors and window frames, preferring newer system functions looked up at run time.
 * window_dpi asks for the window's own scale, then its monitor's, then the desktop's, and takes
 * the first answer above 0. Both area functions share one query, which falls back to the primary
 * screen. Each lookup sits in a function-local static, so it runs once, on first use, and a null
 * result is kept too.
 */
#include "backend_win32/monitor.h"

#include "backend_win32/system_function.h"

namespace {

int desktop_dpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    // Always above 0, so window_dpi has an answer even without a screen context: 96 then.
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

// Windows 8.1's shcore.dll: the monitor's effective scale (MDT_EFFECTIVE_DPI is 0).
int monitor_dpi(HMONITOR monitor)
{
    using GetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static const auto get_dpi = system_function<GetDpiForMonitor>(L"shcore.dll", "GetDpiForMonitor");
    UINT x = 0;
    UINT y = 0;
    // 0 means no answer here and sends window_dpi on to the desktop's scale.
    if (get_dpi == nullptr || monitor == nullptr || FAILED(get_dpi(monitor, 0, &x, &y)) || x == 0) return 0;
    return static_cast<int>(x);
}

MONITORINFO monitor_info(HMONITOR monitor)
{
    MONITORINFO info{};
    // GetMonitorInfoW fails unless the size is filled in first.
    info.cbSize = sizeof(info);
    if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) {
        // The primary screen starts at 0, 0, so its size alone gives the rectangle.
        info.rcMonitor = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
    }
    return info;
}

}  // namespace

int window_dpi(HWND window)
{
    using GetDpiForWindow = UINT(WINAPI*)(HWND);
    static const auto get_dpi = system_function<GetDpiForWindow>(L"user32.dll", "GetDpiForWindow");
    if (get_dpi != nullptr) {
        if (const UINT dpi = get_dpi(window); dpi > 0) return static_cast<int>(dpi);
    }
    if (const int dpi = monitor_dpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)); dpi > 0) return dpi;
    return desktop_dpi();
}

RECT monitor_area(HMONITOR monitor)
{
    return monitor_info(monitor).rcMonitor;
}

RECT monitor_work_area(HMONITOR monitor)
{
    return monitor_info(monitor).rcWork;
}

DisplayMode window_frame_size(DWORD style, int dpi)
{
    using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjust_for_dpi = system_function<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
    RECT frame{0, 0, 0, 0};
    if (adjust_for_dpi == nullptr || !adjust_for_dpi(&frame, style, FALSE, 0, static_cast<UINT>(dpi))) {
        // Start from an empty client area again, whatever the failed call left behind.
        frame = {0, 0, 0, 0};
        AdjustWindowRectEx(&frame, style, FALSE, 0);
    }
    // The edges grow outwards from nothing: -8, -31, 8, 8 gives 16 across and 39 down.
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void window_keep_square_corners(HWND window)
{
    // DWMWA_WINDOW_CORNER_PREFERENCE and DWMWCP_DONOTROUND; older systems
    // refuse the attribute, which is all right.
    constexpr DWORD corner_preference = 33;
    constexpr int do_not_round = 1;
    using SetAttribute = HRESULT(WINAPI*)(HWND, DWORD, const void*, DWORD);
    static const auto set_attribute = system_function<SetAttribute>(L"dwmapi.dll", "DwmSetWindowAttribute");
    if (set_attribute == nullptr) return;
    set_attribute(window, corner_preference, &do_not_round, sizeof(do_not_round));
}
