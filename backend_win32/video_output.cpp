#include "backend_win32/video_output.h"

#include <algorithm>

#include "backend_win32/monitor.h"
#include "backend_win32/window_fit.h"
#include "presentation/display_scale.h"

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
    // Areas of the picture before, not sent yet, are nothing in this one.
    areas_.clear();
    if (full_screen != full_screen_) {
        // Alt+Enter, or windowed for a message box: the player's own step.
        if (full_screen) {
            enter_full_screen();
        } else {
            leave_full_screen();
        }
    } else {
        // The same mode again: the display changed, or this is the first
        // surface of the window.
        refit(WindowChange::display);
    }
    SurfaceFormat format;  // BI_RGB's 32 bits are 0x00RRGGBB
    format.width = width;
    format.height = height;
    format.pitch = width * 4;
    return format;
}

WindowMoment Win32VideoOutput::moment() const
{
    return {IsIconic(window_) != 0, full_screen_, moving_, fit_owed_};
}

void Win32VideoOutput::refit(WindowChange change, const RECT* suggested)
{
    const RefitSteps steps = refit_steps(change, moment());
    fit_owed_ = steps.owe_fit;
    if (steps.take_suggested && suggested != nullptr) {
        SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (steps.fit_windowed) window_fit_picture(window_, picture_, choice_.scale);
    if (steps.fit_full_screen) cover_monitor(SWP_NOZORDER | SWP_NOACTIVATE, nullptr, false);
}

bool Win32VideoOutput::fit_owed_after(WindowChange change) const
{
    const RefitSteps steps = refit_steps(change, moment());
    return steps.fit_windowed || steps.fit_full_screen;
}

// Over the whole monitor the window is on.
void Win32VideoOutput::cover_monitor(UINT flags, HWND place_after, bool frame_changed)
{
    const RECT screen = monitor_area(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST));
    SetWindowPos(window_, place_after, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
                 flags | (frame_changed ? SWP_FRAMECHANGED : 0));
}

void Win32VideoOutput::enter_full_screen()
{
    windowed_place_.length = sizeof(windowed_place_);
    windowed_place_saved_ = GetWindowPlacement(window_, &windowed_place_) != 0;
    full_screen_ = true;
    fit_owed_ = false;
    SetWindowLongPtrW(window_, GWL_STYLE, style_keeping_state(GetWindowLongPtrW(window_, GWL_STYLE), full_screen_style));
    // Full screen covers its monitor: the game may be played on it, so the
    // window gives up staying above the others until it is windowed again.
    cover_monitor(SWP_SHOWWINDOW, choice_.on_top ? HWND_NOTOPMOST : HWND_TOP);
}

void Win32VideoOutput::leave_full_screen()
{
    full_screen_ = false;
    fit_owed_ = false;
    SetWindowLongPtrW(window_, GWL_STYLE, style_keeping_state(GetWindowLongPtrW(window_, GWL_STYLE), windowed_style));
    if (windowed_place_saved_) SetWindowPlacement(window_, &windowed_place_);
    // Again at the monitor's factor: the display may have changed meanwhile.
    window_fit_picture(window_, picture_, choice_.scale, true);
    if (choice_.on_top) SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(window_, SW_SHOWNA);
}

bool Win32VideoOutput::windowed_size_for_dpi(int dpi, SIZE& size) const
{
    if (full_screen_ || picture_.width <= 0) return false;
    const DisplayMode outer = windowed_size_at(picture_, choice_.scale, dpi, window_frame_size(windowed_style, dpi));
    size = {outer.width, outer.height};
    return true;
}

void Win32VideoOutput::dpi_changed(const RECT& suggested)
{
    if (picture_.width <= 0) return;
    refit(WindowChange::dpi, &suggested);
    InvalidateRect(window_, nullptr, FALSE);
}

std::uint8_t* Win32VideoOutput::lock_pixels()
{
    if (pixels_.empty()) return nullptr;
    // Areas updated before and not sent yet go with this presentation's.
    if (debt_.take()) drawing_whole_ = true;
    return reinterpret_cast<std::uint8_t*>(pixels_.data());
}

void Win32VideoOutput::update_area(const PixelArea& area)
{
    if (area.width <= 0 || area.height <= 0) return;
    if (area == PixelArea{0, 0, picture_.width, picture_.height}) drawing_whole_ = true;
    if (!drawing_whole_) areas_.push_back(area);
}

void Win32VideoOutput::send_updates()
{
    const bool whole = drawing_whole_;
    drawing_whole_ = false;
    draw_updates(whole);
    areas_.clear();
}

// The areas go to GDI together: one device context, one flush.
void Win32VideoOutput::draw_updates(bool whole)
{
    if (window_ == nullptr || pixels_.empty() || (!whole && areas_.empty())) return;
    // A minimised window shows nothing; it is painted whole when restored.
    if (IsIconic(window_)) {
        debt_.owe();
        return;
    }
    HDC dc = GetDC(window_);
    if (dc == nullptr) {
        debt_.owe();
        return;
    }
    if (whole) {
        draw_whole(dc);
    } else {
        const ScaledPlacement shown = whole_scale_placement(picture_, client_size_of(window_));
        for (const PixelArea& area : areas_) draw_area(dc, shown, area);
    }
    ReleaseDC(window_, dc);
    // GDI may batch a thread's calls; the picture goes out now, from
    // whichever thread drew it.
    GdiFlush();
}

bool Win32VideoOutput::paint(HDC dc, std::recursive_mutex* presenting)
{
    if (presenting == nullptr) {
        // Before the program runs its threads, the window's thread is the
        // only one that draws.
        draw_whole(dc);
        return true;
    }
    return debt_.paint(*presenting, [this, dc] { draw_whole(dc); });
}

void Win32VideoOutput::draw_whole(HDC dc)
{
    const DisplayMode client = client_size_of(window_);
    if (pixels_.empty()) {
        const RECT all{0, 0, client.width, client.height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return;
    }
    const ScaledPlacement shown = whole_scale_placement(picture_, client);
    fill_black_around(dc, client, shown);
    draw_area(dc, shown, {0, 0, picture_.width, picture_.height});
}

// Only the area given goes to GDI, already at the window's whole factor
// (each pixel a block of one colour, with no smoothing) and copied 1:1: a
// stretch in GDI costs more than our own widening, under Wine by far. A
// large area goes in bands of rows, to keep the widened copy small.
void Win32VideoOutput::draw_area(HDC dc, const ScaledPlacement& shown, const PixelArea& area)
{
    constexpr std::size_t widened_pixels_at_most = 1 << 18;
    const auto block_row = static_cast<std::size_t>(area.width) * static_cast<std::size_t>(shown.scale) *
                           static_cast<std::size_t>(shown.scale);
    const int band_rows = static_cast<int>(std::max<std::size_t>(1, widened_pixels_at_most / block_row));
    for (int top = area.top; top < area.bottom(); top += band_rows) {
        const PixelArea band{area.left, top, area.width, std::min(band_rows, area.bottom() - top)};
        const int width = band.width * shown.scale;
        const int height = band.height * shown.scale;
        widened_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        widen_area(pixels_.data(), picture_.width, band, shown.scale, widened_.data());
        const BITMAPINFO info = picture_info(width, height);
        SetDIBitsToDevice(dc, shown.left + band.left * shown.scale, shown.top + band.top * shown.scale,
                          static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0, static_cast<UINT>(height),
                          widened_.data(), &info, DIB_RGB_COLORS);
    }
}

void Win32VideoOutput::show_pointer(bool shown)
{
    pointer_shown_ = shown;
    // The pointer changes when it next moves; set it now if it is over the window.
    POINT at{};
    if (!GetCursorPos(&at) || WindowFromPoint(at) != window_) return;
    SetCursor(shown ? LoadCursorW(nullptr, IDC_ARROW) : nullptr);
}
