/*
 * Moves SDL's window on SDL's own X connection. The window's corner is translated to root
 * coordinates, each axis is clamped separately to the work area, and a move is sent only if the
 * corner changes.
 */
#include "backend_linux/x11_window_place.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

#include "backend_linux/xlib.h"

namespace {

// The position that keeps [start, start + size) inside [first, first + room)
// where it fits, else its start at `first`.
int kept_inside(int start, int size, int first, int room)
{
    // With size 640 in a room of 1920 from 0, a start of 1500 becomes 1280. A size of 2000 gives
    // -80, which max raises to 0, so the top left stays visible.
    return std::max(first, std::min(start, first + room - size));
}

}  // namespace

void x11_keep_sdl_window_inside(const XWorkArea& area)
{
    const Xlib& x = xlib();
    SDL_SysWMinfo info;
    // SDL_GetWMInfo checks this version, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (x.result != 0 || area.width <= 0 || SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Window window = info.info.x11.wmwindow != 0 ? info.info.x11.wmwindow : info.info.x11.window;
    const SDL_Surface* surface = SDL_GetVideoSurface();
    if (display == nullptr || window == 0 || surface == nullptr) return;
    int left = 0;
    int top = 0;
    Window child = 0;
    const Window root = x.XRootWindow(display, x.XDefaultScreen(display));
    if (x.XTranslateCoordinates(display, window, root, 0, 0, &left, &top, &child) == 0) return;
    const int kept_left = kept_inside(left, surface->w, area.left, area.width);
    const int kept_top = kept_inside(top, surface->h, area.top, area.height);
    if (kept_left == left && kept_top == top) return;
    x.XMoveWindow(display, window, kept_left, kept_top);
    x.XFlush(display);
}
