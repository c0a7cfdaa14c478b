#pragma once
// The program's one pseudo-random generator: a linear congruential generator
// modulo 2^24 whose sequences must be reproduced bit for bit, since the card
// dealt for a seed depends on them.

#include <cstdint>

struct ErrorState;

struct RandomGenerator {
    std::uint32_t random_state = 0x50000;  // only bits 0 to 23 carry state
    const ErrorState* errors = nullptr;
};

// The next value in [0, 1), as if called without an argument.
float random_next(RandomGenerator& generator);
// With an argument: 0 repeats the last value, a negative one restarts the
// state from its bit pattern, anything else (NaN included) advances.
float random_next(RandomGenerator& generator, float argument);
void random_seed(RandomGenerator& generator, double seed);
