#pragma once
// The program's clock on Windows: the performance counter, counted from the
// program's start, in milliseconds. It needs no raised system timer: it is
// exact to well under a microsecond whatever the timer's resolution.

#include <cstdint>

// Fixes the start; before any other call.
void clock_start();
// Whole milliseconds since the start, wrapping after 49 days like any
// 32-bit tick counter.
std::uint32_t clock_ticks();
// The same to a fraction of a millisecond, on the same wrapping scale (its
// whole part is clock_ticks()).
double clock_fine_ticks();
// Milliseconds from now until the tick time `tick` on that scale; negative
// once it has passed. Tick counts wrap, so the nearer reading is taken.
double clock_ms_until(double tick);
