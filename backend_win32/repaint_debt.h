#pragma once
// The window's picture is drawn by whichever thread presents (under the
// presenting lock), the application thread among them. WM_PAINT, on the
// window's own thread, must validate what Windows asks it to paint whether
// or not it draws: left invalid, Windows would ask again and again. When
// another thread presents at that moment, WM_PAINT does not wait for it (a
// window thread that waits on the application could hold up both): it
// leaves the whole picture to the next presentation, which draws it whole,
// so no part just uncovered stays black. Nothing is drawn while the window
// is minimised either; the debt is the same.
//
// A presentation may have taken its look at the debt just before WM_PAINT
// left it, and the next one may be far off (a paused program): so the
// window's thread also comes back for a debt still owed a moment later
// (repaint_retry_ms) and paints it itself.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

inline constexpr std::uint32_t repaint_retry_ms = 20;

class RepaintDebt {
public:
    // WM_PAINT: draws the whole picture with `draw_whole` when the lock is
    // free (or held by this thread already), else owes it. True when drawn.
    bool paint(std::recursive_mutex& presenting, const std::function<void()>& draw_whole)
    {
        const std::unique_lock lock(presenting, std::try_to_lock);
        if (!lock.owns_lock()) {
            owe();
            return false;
        }
        owed_.store(false, std::memory_order_release);
        draw_whole();
        return true;
    }
    void owe() { owed_.store(true, std::memory_order_release); }
    // A presentation, under the lock, before it draws: whether it must
    // draw the whole picture; the debt is paid by doing so.
    bool take() { return owed_.exchange(false, std::memory_order_acq_rel); }
    bool owed() const { return owed_.load(std::memory_order_acquire); }

private:
    std::atomic<bool> owed_{false};
};
