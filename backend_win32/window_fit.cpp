// The windowed window's size: the picture at the monitor's whole factor,
// kept inside the monitor's work area.

#include <algorithm>

#include "backend_win32/monitor.h"
#include "backend_win32/window_fit.h"
#include "presentation/display_scale.h"

namespace {

// Moves `window` (its frame's rectangle) inside `area` where it fits; a
// window larger than the area keeps its top left corner in it.
RECT kept_inside(RECT window, const RECT& area)
{
    const long width = window.right - window.left;
    const long height = window.bottom - window.top;
    const long left = std::max(area.left, std::min(window.left, area.right - width));
    const long top = std::max(area.top, std::min(window.top, area.bottom - height));
    return {left, top, left + width, top + height};
}

}  // namespace

DisplayMode windowed_size_at(DisplayMode picture, int chosen_scale, int dpi, DisplayMode frame)
{
    const int scale = chosen_scale > 0 ? chosen_scale : scale_of_dpi(dpi);
    return {picture.width * scale + frame.width, picture.height * scale + frame.height};
}

ScaleFit window_fit_picture(HWND window, DisplayMode picture, int chosen_scale, int dpi, HMONITOR monitor,
                            POINT top_left, bool frame_changed)
{
    const RECT work = monitor_work_area(monitor);
    const DisplayMode frame = window_frame_size(windowed_style, dpi);
    const ScaleFit fit = fit_chosen_scale({chosen_scale, false}, scale_of_dpi(dpi), picture, frame,
                                          {work.right - work.left, work.bottom - work.top});
    const int scale = fit.scale;
    const long width = picture.width * scale + frame.width;
    const long height = picture.height * scale + frame.height;
    const RECT placed = kept_inside({top_left.x, top_left.y, top_left.x + width, top_left.y + height}, work);
    // A window already where it belongs is left alone: Wine, for one, has
    // the window manager give a moved window the focus.
    RECT now{};
    GetWindowRect(window, &now);
    if (!frame_changed && EqualRect(&now, &placed)) return fit;
    SetWindowPos(window, nullptr, placed.left, placed.top, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | (frame_changed ? SWP_FRAMECHANGED : 0));
    return fit;
}

ScaleFit window_fit_picture(HWND window, DisplayMode picture, int chosen_scale, bool frame_changed)
{
    RECT now{};
    GetWindowRect(window, &now);
    return window_fit_picture(window, picture, chosen_scale, window_dpi(window),
                              MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), {now.left, now.top}, frame_changed);
}
