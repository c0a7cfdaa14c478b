#pragma once
// The time of day in seconds (timer_now) and the frame limiter, both on the
// millisecond tick counter and the time base fixed at start-up.

#include <cstdint>
#include <functional>

struct ErrorState;

using TickSource = std::function<std::uint32_t()>;
using Sleeper = std::function<void(std::uint32_t milliseconds)>;
// Sleeps until the tick counter reaches a tick time given to a fraction of a
// millisecond.
using TickSleeper = std::function<void(double tick)>;

struct Clock {
    TickSource ticks;
    std::uint32_t ticks_at_start = 0;   // taken at a wall-clock second boundary
    std::uint32_t day_ms_at_start = 0;  // milliseconds since local midnight then
    // Where the counter runs on a finer clock: the frame limiter wakes at the
    // scheduled time itself. Unset, it sleeps whole milliseconds, which end
    // up to two milliseconds after it.
    TickSleeper sleep_until;
};

// Without an accuracy: steps of 1/18.2 s, single precision.
float timer_now(const Clock& clock, ErrorState& errors);
// With an accuracy a > 0: steps of a seconds, double precision.
double timer_now(const Clock& clock, ErrorState& errors, double accuracy);

struct FrameLimiter {
    double frame_mark = 0;  // tick time of the last scheduled frame; 0 before the first call
};

void frame_limit(FrameLimiter& limiter, const Clock& clock, ErrorState& errors, double passes_per_second,
                 const Sleeper& sleep);
