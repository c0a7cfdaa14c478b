#include "backend_linux/x11_on_top.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "backend_linux/xlib.h"

namespace {

// _NET_WM_STATE's actions.
constexpr long state_add = 1;
// The request comes from an ordinary program, not a pager or a taskbar.
constexpr long source_application = 1;

void keep_above(Display* display, Window window)
{
    const Xlib& x = xlib();
    if (x.result != 0 || display == nullptr || window == 0) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = x.XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = state_add;
    event.xclient.data.l[1] = static_cast<long>(x.XInternAtom(display, "_NET_WM_STATE_ABOVE", False));
    event.xclient.data.l[2] = 0;
    event.xclient.data.l[3] = source_application;
    const Window root = x.XRootWindow(display, x.XDefaultScreen(display));
    x.XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    x.XFlush(display);
}

}  // namespace

void x11_keep_sdl_window_above()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) return;
    // The window the window manager manages; classic SDL draws into a child of it.
    const Window managed = info.info.x11.wmwindow != 0 ? info.info.x11.wmwindow : info.info.x11.window;
    keep_above(info.info.x11.display, managed);
}
