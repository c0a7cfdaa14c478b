#pragma once
// The bell of control code 7: a short tone through SDL's audio, when audio
// started, and always a pause of a quarter second.

#include "platform/timer.h"

// Opens the audio device for the tone (main thread, after SDL_Init with
// audio). False when there is none: the bell is then silent.
bool bell_open_audio();

// Sounds the bell: a 0.2 s tone of 783.99 Hz (G5) if audio is open, played
// while the 250 ms pause runs.
void bell_ring(const Sleeper& sleep);
