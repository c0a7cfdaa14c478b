#pragma once
// The millisecond tick counter on the system's steady clock, counting from
// when it was made: whole milliseconds for the program's timing, the
// fraction too for the frame limiter, which sleeps until a tick time.

#include <chrono>
#include <cstdint>

class SteadyTicks {
public:
    SteadyTicks() = default;

    // Whole milliseconds; wraps at 2^32 like any 32-bit tick counter.
    std::uint32_t ticks() const;
    // The same count with its fraction of a millisecond, wrapped alike.
    double fine_ticks() const;
    // Sleeps the calling thread until the counter reaches `tick`; returns at
    // once for a tick time that has passed.
    void sleep_until(double tick) const;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
