#include "backend_linux/sdl_video_output.h"

#include "backend_linux/x11_on_top.h"

std::optional<SurfaceFormat> SdlVideoOutput::open_surface(int width, int height, bool full_screen)
{
    // Gone before SDL changes the window it lies in.
    page_window_.close();
    areas_.clear();
    surface_ = SDL_SetVideoMode(width, height, 32, full_screen ? SDL_FULLSCREEN : 0);
    if (surface_ == nullptr) return std::nullopt;
    if (!full_screen) {
        x11_keep_sdl_window_inside(work_area_);
        if (on_top_) x11_keep_sdl_window_above();
    }
    if (std::optional<X11PageFormat> shown = page_window_.open(surface_->w, surface_->h)) {
        return SurfaceFormat{surface_->w, surface_->h, shown->pitch, shown->red_mask, shown->green_mask,
                             shown->blue_mask};
    }
    const SDL_PixelFormat& format = *surface_->format;
    if (format.BytesPerPixel != 4) return std::nullopt;
    SurfaceFormat result;
    result.width = surface_->w;
    result.height = surface_->h;
    result.pitch = surface_->pitch;
    result.red_mask = format.Rmask;
    result.green_mask = format.Gmask;
    result.blue_mask = format.Bmask;
    return result;
}

std::uint8_t* SdlVideoOutput::lock_pixels()
{
    if (page_window_.is_open()) return page_window_.pixels();
    if (surface_ == nullptr) return nullptr;
    if (SDL_MUSTLOCK(surface_)) {
        if (SDL_LockSurface(surface_) != 0) return nullptr;
        locked_ = true;
    }
    return static_cast<std::uint8_t*>(surface_->pixels);
}

void SdlVideoOutput::update_area(const PixelArea& area)
{
    if (page_window_.is_open()) {
        page_window_.show_area(area.left, area.top, area.width, area.height);
        return;
    }
    if (surface_ == nullptr) return;
    unlock();
    // A width or height of 0 would mean the whole surface to SDL.
    if (area.width <= 0 || area.height <= 0) return;
    areas_.push_back({static_cast<Sint16>(area.left), static_cast<Sint16>(area.top),
                      static_cast<Uint16>(area.width), static_cast<Uint16>(area.height)});
}

void SdlVideoOutput::send_updates()
{
    if (page_window_.is_open()) {
        page_window_.send();
        return;
    }
    if (surface_ == nullptr) return;
    // A presentation whose areas all lay outside the surface sent none.
    unlock();
    // One call for all the areas: SDL may wait for the display after each.
    if (!areas_.empty()) SDL_UpdateRects(surface_, static_cast<int>(areas_.size()), areas_.data());
    areas_.clear();
}

void SdlVideoOutput::unlock()
{
    if (!locked_) return;
    SDL_UnlockSurface(surface_);
    locked_ = false;
}

void SdlVideoOutput::show_pointer(bool shown)
{
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

std::vector<DisplayMode> sdl_full_screen_modes()
{
    std::vector<DisplayMode> modes;
    SDL_Rect** list = SDL_ListModes(nullptr, SDL_FULLSCREEN);
    if (list == nullptr) return modes;
    if (list == reinterpret_cast<SDL_Rect**>(-1)) {
        // Any size will do: the desktop's own size is the natural full screen.
        const SDL_VideoInfo* info = SDL_GetVideoInfo();
        if (info != nullptr && info->current_w > 0) modes.push_back({info->current_w, info->current_h});
        return modes;
    }
    for (int i = 0; list[i] != nullptr; ++i) modes.push_back({list[i]->w, list[i]->h});
    return modes;
}
