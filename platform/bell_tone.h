#pragma once
// The bell of control code 7: a 0.2 s tone of 783.99 Hz (G5), a gentle
// square wave well below full scale, and a pause of a quarter second that
// the bell keeps with or without a sound device. Each back end plays these
// samples its own way.

#include <cstdint>
#include <vector>

inline constexpr int bell_sample_rate = 22050;
inline constexpr std::uint32_t bell_pause_ms = 250;

// The tone's samples: mono, signed 16 bits, at bell_sample_rate.
std::vector<std::int16_t> bell_tone_samples();
