#pragma once
// The window behind the presentation step: a 32-bit picture in memory,
// widened by the program to a whole factor, each picture pixel a sharp k by
// k block (presentation/display_scale.h), and copied 1:1 into the window by
// GDI. Windowed, the client area is the picture at the monitor's scale,
// lowered until the window fits the work area; full screen, the window loses
// its frame and covers its monitor, and the picture shows at the largest
// whole factor that fits, centred on black.
// The display's own mode never changes: the game played beside the card
// keeps its screen.
//
// Threads: the window's own thread opens the surface and changes the window
// (full screen, a new scale, a display change), always under the presenting
// lock; any thread that holds that lock may draw areas (lock_pixels,
// update_area, send_updates), each with a device context of its own. WM_PAINT
// draws only when it gets the lock without waiting (repaint_debt.h).

#include <windows.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "backend_win32/repaint_debt.h"
#include "backend_win32/window_fit.h"
#include "backend_win32/window_refit.h"
#include "presentation/display_scale.h"
#include "presentation/presenter.h"

inline constexpr DWORD full_screen_style = WS_POPUP;

class Win32VideoOutput final : public VideoOutput {
public:
    void set_window(HWND window) { window_ = window; }
    // The player's factor (0: the monitor's) and whether the window stays
    // above the others while windowed.
    void choose(const WindowChoice& choice) { choice_ = choice; }

    std::optional<SurfaceFormat> open_surface(int width, int height, bool full_screen) override;
    std::uint8_t* lock_pixels() override;
    void update_area(const PixelArea& area) override;
    void send_updates() override;
    void show_pointer(bool shown) override;
    bool updates_from_any_thread() const override { return window_ != nullptr; }

    // WM_PAINT, with the presenting lock if it can be had at once: draws the
    // whole picture again, or leaves it owed to the next presentation.
    // Returns false when it is owed: the window's thread comes back for it
    // after repaint_retry_ms (repaint_owed).
    bool paint(HDC dc, std::recursive_mutex* presenting);
    bool repaint_owed() const { return debt_.owed(); }
    bool pointer_shown() const { return pointer_shown_; }
    // The window moved to a monitor of another scale (WM_DPICHANGED), where
    // Windows suggests it goes: windowed, it takes that monitor's factor
    // (window_refit.h). Under the presenting lock.
    void dpi_changed(const RECT& suggested);
    // The window's outer size at `dpi` (WM_GETDPISCALEDSIZE); false in
    // full screen, which keeps its monitor's size.
    bool windowed_size_for_dpi(int dpi, SIZE& size) const;
    // The player drags the window, from WM_ENTERSIZEMOVE to WM_EXITSIZEMOVE.
    void set_moving(bool moving) { moving_ = moving; }
    // Whether a fit left for later is due after `change` (the end of a drag,
    // a restore): the window's thread then has the display refitted.
    bool fit_owed_after(WindowChange change) const;

private:
    WindowMoment moment() const;
    void refit(WindowChange change, const RECT* suggested = nullptr);
    void cover_monitor(UINT flags, HWND place_after = nullptr, bool frame_changed = true);
    void enter_full_screen();
    void leave_full_screen();
    void draw_updates(bool whole);
    void draw_whole(HDC dc);
    void draw_area(HDC dc, const ScaledPlacement& shown, const PixelArea& area);

    HWND window_ = nullptr;
    WindowChoice choice_;
    DisplayMode picture_;
    std::vector<std::uint32_t> pixels_;
    bool full_screen_ = false;
    bool moving_ = false;
    // A fit was left for the end of the drag or the restore (window_refit.h).
    bool fit_owed_ = false;
    bool pointer_shown_ = true;
    // Where the windowed window stood before full screen.
    WINDOWPLACEMENT windowed_place_{};
    bool windowed_place_saved_ = false;
    // The whole picture is owed to the window (a WM_PAINT that could not
    // draw, or frames not drawn while minimised).
    RepaintDebt debt_;
    // What this presentation draws when its updates are sent: the whole
    // picture (it pays the debt, or updated all of it), else these areas.
    bool drawing_whole_ = false;
    std::vector<PixelArea> areas_;
    // An area at the window's factor, as it goes to GDI.
    std::vector<std::uint32_t> widened_;
};
