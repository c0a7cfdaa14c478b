#include <SDL.h>

#include <array>
#include <cstdlib>

#include "backend_linux/sdl_back_end.h"
#include "presentation/window_icon.h"
#include "screen/palette.h"

namespace {

// Sets an SDL variable unless the user has set it already.
void default_environment(const char* name, const char* value)
{
    setenv(name, value, 0);
}

}  // namespace

bool start_sdl()
{
    // The program needs X11 (its dialog and the global keys are X11): without
    // this, no display would make classic SDL draw into the terminal and SDL
    // over SDL2 run with no window at all.
    default_environment("SDL_VIDEODRIVER", "x11");
    // SDL 1.2 over SDL2 would otherwise present a 640x240 window through
    // OpenGL, which under Mesa's software renderer costs two threads and
    // about 85 MB; SDL2's own software renderer shows the same pixels. The
    // renderer choice is the one that counts: the two others alone still
    // left OpenGL in use.
    default_environment("SDL_FRAMEBUFFER_ACCELERATION", "0");
    default_environment("SDL12COMPAT_OPENGL_SCALING", "0");
    default_environment("SDL_RENDER_DRIVER", "software");
    // Video and CD-ROM only. SDL's tick counter runs without the timer
    // subsystem, whose thread (classic SDL) would wake every millisecond for
    // timers this program never sets; audio starts when the bell first rings.
    constexpr Uint32 subsystems = SDL_INIT_VIDEO | SDL_INIT_CDROM;
    return SDL_Init(subsystems) == 0;
}

void set_window_icon()
{
    static WindowIcon icon = make_window_icon();
    SDL_Surface* surface = SDL_CreateRGBSurfaceFrom(icon.pixels.data(), window_icon_size, window_icon_size, 8,
                                                    window_icon_size, 0, 0, 0, 0);
    if (surface == nullptr) return;
    std::array<SDL_Color, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = {static_cast<Uint8>(default_palette[i] >> 16), static_cast<Uint8>(default_palette[i] >> 8),
                      static_cast<Uint8>(default_palette[i]), 0};
    }
    SDL_SetColors(surface, colours.data(), 0, static_cast<int>(colours.size()));
    // Kept for the life of the process, like `icon`: an SDL build may hold
    // on to the image instead of copying it.
    SDL_WM_SetIcon(surface, icon.mask.data());
}
