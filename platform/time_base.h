#pragma once
// The time base of timer_now: the tick count and the local time of day taken
// together at a wall-clock second boundary, so that later times of day step
// on the wall clock's whole seconds.

#include "os/wall_clock.h"
#include "platform/timer.h"

// Waits for the wall clock's next second (skipped when the clock cannot be
// read), then sets clock.ticks_at_start from clock.ticks and
// clock.day_ms_at_start from the local time of that second (0 if unknown).
void time_base_fix(Clock& clock, const WallClock& wall);
