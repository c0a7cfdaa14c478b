#include "backend_win32/frame_timer_resolution.h"

namespace {

constexpr unsigned frame_period_ms = 1;

}  // namespace

void FrameTimerResolution::frames_run()
{
    if (!needed_.load(std::memory_order_acquire) || held_.exchange(true, std::memory_order_acq_rel)) return;
    // Refused: the frames keep the system's tick, and the next frame asks again.
    if (begin_(frame_period_ms) != 0) held_.store(false, std::memory_order_release);
}

void FrameTimerResolution::frames_stop()
{
    if (held_.exchange(false, std::memory_order_acq_rel)) end_(frame_period_ms);
}
