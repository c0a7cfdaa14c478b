#pragma once
// The bell of control code 7: a short tone through SDL's audio, when there is
// a sound device, and always a pause of a quarter second.

#include <functional>

#include "platform/timer.h"

// Starts SDL's audio and opens the device for the tone (main thread). False
// when there is none: the bell is then silent.
bool bell_open_audio();

// Sounds the bell: a 0.2 s tone of 783.99 Hz (G5) if audio is open, played
// while the 250 ms pause runs. The first ring opens the device through
// `open_audio` (which runs bell_open_audio where SDL lives); a device that
// would not open is not tried again.
void bell_ring(const Sleeper& sleep, const std::function<void()>& open_audio);
