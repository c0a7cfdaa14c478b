#include <SDL.h>
#include <unistd.h>

#include <array>
#include <string>

#include "platform/sdl/program_state.h"
#include "screen/palette.h"
#include "screen/window_icon.h"

void enter_program_folder()
{
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return;
    std::string folder(path.data(), static_cast<std::size_t>(length));
    const std::size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos) return;
    folder.resize(slash == 0 ? 1 : slash);
    // Typed file names are relative to the program's folder; if it cannot be
    // entered they stay relative to wherever the program was started.
    if (chdir(folder.c_str()) != 0) return;
}

bool start_sdl(bool& audio_started)
{
    constexpr Uint32 everything = SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_CDROM;
    static_assert(everything == 0x131);
    // Audio starts on its own, after the rest: a machine without a sound
    // device must still run the program (the bell is then silent). A retry
    // of SDL_Init after a failed one is no substitute, since an SDL build may
    // then report success for a video subsystem that never started.
    if (SDL_Init(everything & ~SDL_INIT_AUDIO) != 0) return false;
    audio_started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    return true;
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
