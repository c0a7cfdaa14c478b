/*
 * Fills a fixed 4410 samples (0.2 * 22050) by stepping a phase through the wave's cycle.
 */
#include "platform/bell_tone.h"

namespace {

constexpr double tone_hz = 783.99;
constexpr double tone_seconds = 0.2;
constexpr std::int16_t amplitude = 4000;

}  // namespace

std::vector<std::int16_t> bell_tone_samples()
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(tone_seconds * bell_sample_rate));
    double phase = 0;
    for (std::int16_t& sample : samples) {
        sample = phase < 0.5 ? amplitude : static_cast<std::int16_t>(-amplitude);
        // Each sample advances about 0.0356 of a cycle; subtracting 1 keeps the remainder, so the
        // pitch does not drift.
        phase += tone_hz / bell_sample_rate;
        if (phase >= 1.0) phase -= 1.0;
    }
    return samples;
}
