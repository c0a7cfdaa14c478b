#pragma once
// The window behind the presentation step: SDL 1.2's window, shown straight
// through X where it is an X11 window (x11_page_window.h), else through its
// video surface.

#include <SDL.h>

#include <vector>

#include "backend_linux/x11_page_window.h"
#include "backend_linux/x11_window_place.h"
#include "presentation/presenter.h"

class SdlVideoOutput final : public VideoOutput {
public:
    std::optional<SurfaceFormat> open_surface(int width, int height, bool full_screen) override;
    std::uint8_t* lock_pixels() override;
    void update_area(const PixelArea& area) override;
    void send_updates() override;
    void show_pointer(bool shown) override;
    // The page window has a connection of its own; SDL's surface is the
    // main thread's.
    bool updates_from_any_thread() const override { return page_window_.is_open(); }

    // The window stays above the others while windowed (--on-top).
    void keep_on_top(bool on_top) { on_top_ = on_top; }
    // The work area the windowed window is kept inside.
    void keep_inside(const XWorkArea& area) { work_area_ = area; }

private:
    // Ends the writes into SDL's surface, if it was locked for them.
    void unlock();

    SDL_Surface* surface_ = nullptr;
    bool locked_ = false;
    // The areas of SDL's surface to update at the next send.
    std::vector<SDL_Rect> areas_;
    X11PageWindow page_window_;
    bool on_top_ = false;
    XWorkArea work_area_;
};

// The full-screen modes the display offers, as SDL lists them.
std::vector<DisplayMode> sdl_full_screen_modes();
