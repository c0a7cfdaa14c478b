#pragma once
// The time base of timer_now: the tick count and the local time of day taken
// together at a wall-clock second boundary, so that later times of day step
// on the wall clock's whole seconds.

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/timer.h"

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

struct WallClock {
    // Whole seconds since the epoch; nothing when the clock cannot be read.
    std::function<std::optional<std::int64_t>()> seconds;
    // The local time of day at those seconds; nothing when it cannot be had.
    std::function<std::optional<TimeOfDay>(std::int64_t seconds)> local_time;
    // Sleeps until the next whole second begins; empty when the clock cannot
    // (the wait then reads the clock until its second changes).
    std::function<void()> sleep_to_next_second;
};

// The system's real-time clock and localtime.
WallClock system_wall_clock();

// Waits for the wall clock's next second (skipped when the clock cannot be
// read), then sets clock.ticks_at_start from clock.ticks and
// clock.day_ms_at_start from the local time of that second (0 if unknown).
void time_base_fix(Clock& clock, const WallClock& wall);
