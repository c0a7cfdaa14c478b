#include "backend_win32/video_output.h"

#include "backend_win32/monitor.h"
#include "backend_win32/window_fit.h"
#include "screen/display_scale.h"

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

DisplayMode client_size_of(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return {client.right - client.left, client.bottom - client.top};
}

void fill_black_around(HDC dc, DisplayMode area, const ScaledPlacement& picture)
{
    auto* black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const long right = picture.left + picture.width;
    const long bottom = picture.top + picture.height;
    const RECT bands[] = {{0, 0, area.width, picture.top},
                          {0, bottom, area.width, area.height},
                          {0, picture.top, picture.left, bottom},
                          {right, picture.top, area.width, bottom}};
    for (const RECT& band : bands) {
        if (band.right > band.left && band.bottom > band.top) FillRect(dc, &band, black);
    }
}

}  // namespace

std::optional<SurfaceFormat> Win32VideoOutput::open_surface(int width, int height, bool full_screen)
{
    if (window_ == nullptr || width <= 0 || height <= 0) return std::nullopt;
    picture_ = {width, height};
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    if (full_screen) {
        enter_full_screen();
    } else {
        leave_full_screen();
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
    const RECT screen = monitor_area(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST));
    SetWindowLongPtrW(window_, GWL_STYLE, full_screen_style | WS_VISIBLE);
    // Full screen covers its monitor: the game may be played on it, so the
    // window gives up staying above the others until it is windowed again.
    HWND place_after = choice_.on_top ? HWND_NOTOPMOST : HWND_TOP;
    SetWindowPos(window_, place_after, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
                 SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

void Win32VideoOutput::leave_full_screen()
{
    const bool was_full_screen = full_screen_;
    full_screen_ = false;
    SetWindowLongPtrW(window_, GWL_STYLE, windowed_style | WS_VISIBLE);
    if (was_full_screen && windowed_place_saved_) SetWindowPlacement(window_, &windowed_place_);
    // Again at the monitor's factor: the display may have changed meanwhile.
    window_fit_picture(window_, picture_, choice_.scale);
    if (was_full_screen && choice_.on_top) {
        SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    ShowWindow(window_, SW_SHOW);
}

void Win32VideoOutput::dpi_changed(int dpi, const RECT& suggested)
{
    if (full_screen_ || picture_.width <= 0) return;
    window_fit_picture(window_, picture_, choice_.scale, dpi, MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST),
                       {suggested.left, suggested.top});
    InvalidateRect(window_, nullptr, FALSE);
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
    if (pixels_.empty()) {
        RECT client{};
        GetClientRect(window_, &client);
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return;
    }
    draw(dc, 0, picture_.height);
}

// The whole picture goes to GDI each time, at a whole factor (so each pixel
// becomes a block of one colour, with no smoothing); the clip keeps the
// window's other rows as they are.
void Win32VideoOutput::draw(HDC dc, int top, int count)
{
    const BITMAPINFO info = picture_info(picture_.width, picture_.height);
    const DisplayMode client = client_size_of(window_);
    const ScaledPlacement shown = whole_scale_placement(picture_, client);
    if (top == 0 && count == picture_.height) fill_black_around(dc, client, shown);
    IntersectClipRect(dc, shown.left, shown.top + top * shown.scale, shown.left + shown.width,
                      shown.top + (top + count) * shown.scale);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, shown.left, shown.top, shown.width, shown.height, 0, 0, picture_.width, picture_.height,
                  pixels_.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

void Win32VideoOutput::show_pointer(bool shown)
{
    pointer_shown_ = shown;
    // The pointer changes when it next moves; set it now if it is over the window.
    POINT at{};
    if (!GetCursorPos(&at) || WindowFromPoint(at) != window_) return;
    SetCursor(shown ? LoadCursorW(nullptr, IDC_ARROW) : nullptr);
}
