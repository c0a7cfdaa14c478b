#pragma once
// The wall clock and the local time of day, as the time base reads them at
// start-up. system_wall_clock() is the system's own (wall_clock_posix.cpp,
// wall_clock_win32.cpp); tests give the time base clocks of their own.

#include <cstdint>
#include <functional>
#include <optional>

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
    // Sleeps until the next whole second begins, or nearly; empty when the
    // clock cannot (the wait then reads the clock until its second changes).
    std::function<void()> sleep_to_next_second;
};

// The system's real-time clock and local time.
WallClock system_wall_clock();
