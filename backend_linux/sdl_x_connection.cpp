/*
 * Finds SDL's X connection on first need and keeps it, so later calls skip the lookup.
 */
#include "backend_linux/sdl_x_connection.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "backend_linux/xlib.h"

void* SdlXConnection::display()
{
    // A null result is not final: until SDL has its X11 window, each call asks again.
    if (display_ != nullptr || xlib().result != 0) return display_;
    SDL_SysWMinfo info;
    // SDL_GetWMInfo reads the version first and refuses a structure without it.
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) == 1 && info.subsystem == SDL_SYSWM_X11) display_ = info.info.x11.display;
    return display_;
}

int SdlXConnection::descriptor()
{
    auto* connection = static_cast<Display*>(display());
    return connection == nullptr ? -1 : xlib().XConnectionNumber(connection);
}

bool SdlXConnection::events_read_already()
{
    auto* connection = static_cast<Display*>(display());
    return connection != nullptr && xlib().XEventsQueued(connection, QueuedAlready) > 0;
}
