#pragma once
// The window behind the presentation step: a 32-bit picture in memory that
// GDI copies into the window. Windowed, the client area is the picture's
// size; full screen, the window loses its frame and covers its monitor, and
// the picture is scaled to fit it, centred on black. The display's own mode
// never changes: the game played beside the card keeps its screen.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "screen/presenter.h"

// The frame and buttons of the windowed program; no resizing, no maximising.
inline constexpr DWORD windowed_style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
inline constexpr DWORD full_screen_style = WS_POPUP;

class Win32VideoOutput final : public VideoOutput {
public:
    void set_window(HWND window) { window_ = window; }

    std::optional<SurfaceFormat> open_surface(int width, int height, bool full_screen) override;
    std::uint8_t* lock_pixels() override;
    void update_rows(int top, int count) override;
    void show_pointer(bool shown) override;

    // Draws the whole picture again (WM_PAINT).
    void paint(HDC dc);
    bool pointer_shown() const { return pointer_shown_; }

private:
    void enter_full_screen();
    void leave_full_screen(int width, int height);
    void draw(HDC dc, int top, int count);

    HWND window_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    bool full_screen_ = false;
    bool pointer_shown_ = true;
    // Where the windowed window stood before full screen.
    WINDOWPLACEMENT windowed_place_{};
    bool windowed_place_saved_ = false;
};
