#include "backend_win32/video_output.h"

#include <algorithm>

#include "backend_win32/win32_back_end.h"

namespace {

BITMAPINFO picture_info(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

RECT client_of(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return client;
}

// The largest rectangle of the picture's shape that fits `area`, centred.
RECT fitted(const RECT& area, int width, int height)
{
    const long area_width = area.right - area.left;
    const long area_height = area.bottom - area.top;
    long shown_width = area_width;
    long shown_height = area_width * height / width;
    if (shown_height > area_height) {
        shown_height = area_height;
        shown_width = area_height * width / height;
    }
    const long left = area.left + (area_width - shown_width) / 2;
    const long top = area.top + (area_height - shown_height) / 2;
    return {left, top, left + shown_width, top + shown_height};
}

void fill_black_around(HDC dc, const RECT& area, const RECT& picture)
{
    auto* black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const RECT bands[] = {{area.left, area.top, area.right, picture.top},
                          {area.left, picture.bottom, area.right, area.bottom},
                          {area.left, picture.top, picture.left, picture.bottom},
                          {picture.right, picture.top, area.right, picture.bottom}};
    for (const RECT& band : bands) {
        if (band.right > band.left && band.bottom > band.top) FillRect(dc, &band, black);
    }
}

}  // namespace

std::optional<SurfaceFormat> Win32VideoOutput::open_surface(int width, int height, bool full_screen)
{
    if (window_ == nullptr || width <= 0 || height <= 0) return std::nullopt;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    if (full_screen) {
        enter_full_screen();
    } else {
        leave_full_screen(width, height);
    }
    SurfaceFormat format;  // BI_RGB's 32 bits are 0x00RRGGBB
    format.width = width;
    format.height = height;
    format.pitch = width * 4;
    return format;
}

void Win32VideoOutput::enter_full_screen()
{
    if (!full_screen_) {
        windowed_place_.length = sizeof(windowed_place_);
        windowed_place_saved_ = GetWindowPlacement(window_, &windowed_place_) != 0;
    }
    full_screen_ = true;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoA(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& screen = monitor.rcMonitor;
    SetWindowLongPtrA(window_, GWL_STYLE, full_screen_style | WS_VISIBLE);
    SetWindowPos(window_, HWND_TOP, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
                 SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

void Win32VideoOutput::leave_full_screen(int width, int height)
{
    const bool was_full_screen = full_screen_;
    full_screen_ = false;
    SetWindowLongPtrA(window_, GWL_STYLE, windowed_style | WS_VISIBLE);
    if (was_full_screen && windowed_place_saved_) SetWindowPlacement(window_, &windowed_place_);
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, windowed_style, FALSE, 0);
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

std::uint8_t* Win32VideoOutput::lock_pixels()
{
    return pixels_.empty() ? nullptr : reinterpret_cast<std::uint8_t*>(pixels_.data());
}

void Win32VideoOutput::update_rows(int top, int count)
{
    if (window_ == nullptr || pixels_.empty() || count <= 0) return;
    HDC dc = GetDC(window_);
    if (dc == nullptr) return;
    draw(dc, top, count);
    ReleaseDC(window_, dc);
}

void Win32VideoOutput::paint(HDC dc)
{
    const RECT client = client_of(window_);
    if (pixels_.empty()) {
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return;
    }
    draw(dc, 0, height_);
}

void Win32VideoOutput::draw(HDC dc, int top, int count)
{
    const BITMAPINFO info = picture_info(width_, height_);
    const RECT client = client_of(window_);
    const bool one_to_one = client.right - client.left == width_ && client.bottom - client.top == height_;
    if (one_to_one) {
        // Only the rows that changed reach the window: the clip keeps the rest.
        IntersectClipRect(dc, 0, top, width_, top + count);
        SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width_), static_cast<DWORD>(height_), 0, 0, 0,
                          static_cast<UINT>(height_), pixels_.data(), &info, DIB_RGB_COLORS);
        return;
    }
    const RECT shown = fitted(client, width_, height_);
    fill_black_around(dc, client, shown);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, 0, 0, width_,
                  height_, pixels_.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

void Win32VideoOutput::show_pointer(bool shown)
{
    pointer_shown_ = shown;
    // The pointer changes when it next moves; set it now if it is over the window.
    POINT at{};
    if (!GetCursorPos(&at) || WindowFromPoint(at) != window_) return;
    SetCursor(shown ? LoadCursorW(nullptr, IDC_ARROW) : nullptr);
}

// The sizes a full-screen picture may take: the modes the display lists and
// its present size. The picture is scaled onto the monitor in each of them.
std::vector<DisplayMode> Win32BackEnd::full_screen_modes()
{
    std::vector<DisplayMode> modes;
    DEVMODEA mode{};
    mode.dmSize = sizeof(mode);
    for (DWORD i = 0; EnumDisplaySettingsA(nullptr, i, &mode); ++i) {
        const DisplayMode size{static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight)};
        if (std::find(modes.begin(), modes.end(), size) == modes.end()) modes.push_back(size);
    }
    const DisplayMode screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (screen.width > 0 && std::find(modes.begin(), modes.end(), screen) == modes.end()) modes.push_back(screen);
    return modes;
}
