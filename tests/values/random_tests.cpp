// The generator's sequences bit for bit: start-up values, seeding, the three
// kinds of argument, the full period, the pending-error rule, no allocation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

#include "errors/error_state.h"
#include "values/random.h"

namespace {

// Counts allocations on this thread while switched on, to show that drawing
// and seeding never allocate.
thread_local bool counting_allocations = false;
thread_local int allocations = 0;

}  // namespace

// Kept out of line: inlined, GCC takes the free() below for a mismatch with
// operator new and warns.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    if (counting_allocations) ++allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept
{
    std::free(block);
}
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace {

constexpr double two_to_24 = 16777216.0;

float value_of_state(std::uint32_t state)
{
    return static_cast<float>(state / two_to_24);
}

// One step of a vector: what to do, and the state and value that follow.
struct Step {
    enum Kind { draw, draw_with, seed } kind;
    double argument;  // the argument of draw_with or the seed
    std::uint32_t state_after;
    std::uint32_t value_state;  // the returned value times 2^24 (draws only)
};

struct Vector {
    const char* name;
    std::vector<Step> steps;
};

const std::vector<Vector> vectors = {
    {"three draws from start-up",
     {{Step::draw, 0, 11837123, 11837123}, {Step::draw, 0, 8949370, 8949370}, {Step::draw, 0, 9722709, 9722709}}},
    {"seed 0 at start-up",
     {{Step::seed, 0, 0, 0}, {Step::draw, 0, 12820163, 12820163}, {Step::draw, 0, 6000250, 6000250}}},
    {"seed 1 at start-up", {{Step::seed, 1, 0x3FF000, 0}, {Step::draw, 0, 12832451, 12832451}}},
    {"argument 0 after seeding repeats the seeded state",
     {{Step::seed, 1, 0x3FF000, 0}, {Step::draw_with, 0.0, 0x3FF000, 4190208}, {Step::draw_with, -0.0, 0x3FF000, 4190208}}},
    {"seed 1 after one draw keeps the low byte C3",
     {{Step::draw, 0, 11837123, 11837123}, {Step::seed, 1, 4190403, 0}, {Step::draw, 0, 11442298, 11442298}}},
    {"seed -1", {{Step::seed, -1, 0xBFF000, 0}}},
    {"seed 2", {{Step::seed, 2, 0x400000, 0}}},
    {"seed -32768", {{Step::seed, -32768, 0xC0E000, 0}}},
    {"seed 32767", {{Step::seed, 32767, 0xBF1F00, 0}}},
    {"argument -1 from start-up", {{Step::draw_with, -1.0, 3758214, 3758214}}},
    {"argument -1 after other draws",
     {{Step::draw, 0, 11837123, 11837123}, {Step::seed, 32767, 0xBF1FC3, 0}, {Step::draw_with, -1.0, 3758214, 3758214}}},
    {"argument 0 right after seeding 0 gives 0", {{Step::seed, 0, 0, 0}, {Step::draw_with, 0.0, 0, 0}}},
};

TEST(RandomGenerator, ReproducesEveryListedVector)
{
    for (const Vector& vector : vectors) {
        RandomGenerator generator;
        for (std::size_t i = 0; i < vector.steps.size(); ++i) {
            const Step& step = vector.steps[i];
            SCOPED_TRACE(testing::Message() << vector.name << ", step " << i);
            switch (step.kind) {
            case Step::draw: EXPECT_EQ(random_next(generator), value_of_state(step.value_state)); break;
            case Step::draw_with:
                EXPECT_EQ(random_next(generator, static_cast<float>(step.argument)), value_of_state(step.value_state));
                break;
            case Step::seed: random_seed(generator, step.argument); break;
            }
            EXPECT_EQ(generator.random_state, step.state_after);
        }
    }
}

TEST(RandomGenerator, ListedDecimalValuesAreTheQuotientsToSevenPlaces)
{
    struct Case {
        std::uint32_t state;
        double shown;
    };
    for (const Case& c : {Case{11837123, 0.7055475}, Case{8949370, 0.5334240}, Case{9722709, 0.5795186},
                          Case{12820163, 0.7641413}, Case{6000250, 0.3576428}, Case{12832451, 0.7648737},
                          Case{4190208, 0.2497559}, Case{11442298, 0.6820141}, Case{3758214, 0.2240070}}) {
        EXPECT_NEAR(c.state / two_to_24, c.shown, 0.5e-7) << c.state;
        // The quotient is exact in single precision.
        EXPECT_EQ(static_cast<double>(value_of_state(c.state)), c.state / two_to_24) << c.state;
    }
}

TEST(RandomGenerator, PositiveArgumentNoArgumentAndNanAdvanceAlike)
{
    RandomGenerator plain;
    RandomGenerator positive;
    RandomGenerator nan;
    RandomGenerator negative_nan;
    for (int i = 0; i < 300; ++i) {
        const float expected = random_next(plain);
        EXPECT_EQ(random_next(positive, 12345.5f), expected) << i;
        EXPECT_EQ(random_next(nan, std::numeric_limits<float>::quiet_NaN()), expected) << i;
        // A NaN with its sign bit set is not below zero either.
        EXPECT_EQ(random_next(negative_nan, -std::numeric_limits<float>::quiet_NaN()), expected) << i;
    }
}

TEST(RandomGenerator, NegativeArgumentRestartsFromItsBitPattern)
{
    // -2.5 is C0200000: 200000 + C0 = 2000C0, then one step.
    RandomGenerator generator;
    const std::uint32_t restarted = 0x2000C0;
    const std::uint32_t expected = (restarted * 0xFD43FDu + 0xC39EC3u) & 0xFFFFFF;
    EXPECT_EQ(random_next(generator, -2.5f), value_of_state(expected));
    EXPECT_EQ(random_next(generator, -2.5f), value_of_state(expected));
    // The largest pattern: FF7FFFFF sums to 7FFFFF + FF, carrying into bit 23 only.
    random_next(generator, -std::numeric_limits<float>::max());
    EXPECT_EQ(generator.random_state, ((0x7FFFFFu + 0xFFu) * 0xFD43FDu + 0xC39EC3u) & 0xFFFFFF);
}

TEST(RandomGenerator, VisitsEveryStateOnceAndNeverReturnsOne)
{
    RandomGenerator generator;
    const std::uint32_t start = generator.random_state;
    std::uint32_t zeros = 0;
    for (std::uint32_t i = 1; i <= (1u << 24); ++i) {
        const float value = random_next(generator);
        ASSERT_LT(value, 1.0f);
        ASSERT_EQ(value == 0.0f, generator.random_state == 0);
        if (value == 0.0f) ++zeros;
        if (generator.random_state == start) {
            ASSERT_EQ(i, 1u << 24) << "period shorter than 2^24";
        }
    }
    EXPECT_EQ(generator.random_state, start);
    EXPECT_EQ(zeros, 1u);
}

TEST(RandomGenerator, DoesNothingWhileAnErrorIsPending)
{
    ErrorState errors;
    RandomGenerator generator;
    generator.errors = &errors;
    raise_error(errors, error_code::input_past_end);
    EXPECT_EQ(random_next(generator), 0.0f);
    EXPECT_EQ(random_next(generator, -1.0f), 0.0f);
    random_seed(generator, 1.0);
    EXPECT_EQ(generator.random_state, 0x50000u);
    errors.error_number = 0;
    EXPECT_EQ(random_next(generator), value_of_state(11837123));
}

TEST(RandomGenerator, DrawsAndSeedsWithoutAllocating)
{
    RandomGenerator generator;
    allocations = 0;
    counting_allocations = true;
    float sum = 0.0f;
    for (int i = 0; i < 1000; ++i) {
        random_seed(generator, i);
        sum += random_next(generator) + random_next(generator, 0.0f) + random_next(generator, -1.0f * i);
    }
    counting_allocations = false;
    EXPECT_EQ(allocations, 0);
    // Sanity check that the counter sees allocations at all.
    counting_allocations = true;
    auto* probe = new std::vector<int>(10);
    counting_allocations = false;
    EXPECT_GT(allocations, 0);
    delete probe;
    EXPECT_TRUE(std::isfinite(sum));
}

}  // namespace
