#pragma once
// Where Windows cannot make a timer high-resolution (Windows 8 and 8.1,
// Windows 10 before 1803), a sleep ends on the system's tick, 15.6 ms by
// default, which would hold the 60-a-second frames near 32. There the
// system timer is raised to 1 ms (timeBeginPeriod) while frames run, and
// only then: it makes the whole PC tick faster and costs power. The first
// frame's sleep raises it; any other wait of the application (a prompt
// waiting for a key, a message box, the Pause key, its end) lowers it
// again. Where timers are high-resolution it is never raised.

#include <atomic>
#include <functional>

class FrameTimerResolution {
public:
    // timeBeginPeriod and timeEndPeriod: 0 when the system took the call.
    using PeriodCall = std::function<unsigned(unsigned period_ms)>;

    FrameTimerResolution(PeriodCall begin, PeriodCall end) : begin_(std::move(begin)), end_(std::move(end)) {}

    // Once, before the frames: whether the timers need the raise.
    void set_needed(bool needed) { needed_.store(needed, std::memory_order_release); }
    // The application thread, before a frame's sleep.
    void frames_run();
    // Any thread, before a wait that is not a frame's.
    void frames_stop();
    bool held() const { return held_.load(std::memory_order_acquire); }

private:
    PeriodCall begin_;
    PeriodCall end_;
    std::atomic<bool> needed_{false};
    std::atomic<bool> held_{false};
};
