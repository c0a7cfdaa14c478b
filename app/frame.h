#pragma once
// The small routines every animated screen calls: the frame tick that
// advances the animation angles and paces the loop, the pulse of the cursor
// and title colours, the Escape test and the intro's extra nudge.

#include "app/bingo_app.h"

struct Runtime;

// Advances phase_a to phase_e and waits for the next sixtieth of a second.
void frame_tick(Runtime& runtime, BingoApp& app);
// Steps grid_shade towards 240 and swings pulse between 17 and 30.
void pulse_step(Runtime& runtime, BingoApp& app);
// Ends the program when current_key is Escape.
void escape_check(Runtime& runtime, BingoApp& app);
void intro_nudge(Runtime& runtime, BingoApp& app);
// The application's own end: the window closes without waiting for a key.
[[noreturn]] void bingo_end(Runtime& runtime, BingoApp& app);

inline constexpr double frames_per_second = 60;
