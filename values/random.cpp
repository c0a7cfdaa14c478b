#include "values/random.h"

#include <bit>
#include <cstdint>

#include "errors/error_state.h"

namespace {

constexpr std::uint32_t multiplier = 0xFD43FD;
constexpr std::uint32_t increment = 0xC39EC3;
constexpr std::uint32_t state_mask = 0xFFFFFF;
constexpr float state_scale = 16777216.0f;  // 2^24: every state divides exactly

bool blocked(const RandomGenerator& generator)
{
    return generator.errors != nullptr && error_pending(*generator.errors);
}

void advance(RandomGenerator& generator)
{
    // Unsigned 32-bit wrap-around before the mask gives the same low 24 bits
    // as arithmetic modulo 2^24.
    generator.random_state = (generator.random_state * multiplier + increment) & state_mask;
}

float current_value(const RandomGenerator& generator)
{
    return static_cast<float>(generator.random_state) / state_scale;
}

}  // namespace

float random_next(RandomGenerator& generator)
{
    return random_next(generator, 1.0f);
}

float random_next(RandomGenerator& generator, float argument)
{
    if (blocked(generator)) return 0.0f;
    if (argument == 0.0f) return current_value(generator);  // repeats the last value
    if (argument < 0.0f) {
        // A negative argument names a fixed point of the sequence, whatever
        // came before it; the sum may carry into bit 24 until the mask below.
        const auto pattern = std::bit_cast<std::uint32_t>(argument);
        generator.random_state = (pattern & state_mask) + (pattern >> 24);
    }
    advance(generator);
    return current_value(generator);
}

void random_seed(RandomGenerator& generator, double seed)
{
    if (blocked(generator)) return;
    auto high = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(seed) >> 32);
    high ^= high >> 16;
    // Only bits 8 to 23 come from the seed; the low byte keeps counting draws.
    generator.random_state = ((high & 0xFFFF) << 8) | (generator.random_state & 0xFF);
}
