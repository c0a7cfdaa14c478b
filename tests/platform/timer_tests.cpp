// timer_now and frame_limit on a fake tick counter and sleeper: the rounding
// to steps, the day's wrap, the frame schedule, its resets and error 5.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "errors/error_state.h"
#include "platform/timer.h"

namespace {

constexpr std::uint32_t ten_o_clock_ms = 36'000'000;

// A tick counter the test moves by hand; its sleeper advances it.
struct FakeTime {
    std::uint32_t now = 5000;
    std::vector<std::uint32_t> sleeps;
    Clock clock;
    Sleeper sleeper;

    FakeTime()
    {
        clock.ticks = [this] { return now; };
        sleeper = [this](std::uint32_t ms) {
            sleeps.push_back(ms);
            now += ms;
        };
    }
    // Makes the counter's present value the local time of day `day_ms`.
    void set_time_of_day(std::uint32_t day_ms)
    {
        clock.ticks_at_start = now;
        clock.day_ms_at_start = day_ms;
    }
};

TEST(TimerNow, DefaultAccuracyStepsBy18Point2PerSecondInSinglePrecision)
{
    struct Case {
        std::uint32_t ms_after_ten;
        float expected;
    };
    const Case cases[] = {
        {0, 36000.0f},             // 655,200 steps exactly
        {27, 36000.0f},            // 655,200.49 steps: still the same step
        {30, 36000.0546875f},      // 655,200.55 steps: the next one, in single precision
        {55, 36000.0546875f},      // 655,201.00 steps
    };
    for (const Case& c : cases) {
        FakeTime time;
        time.set_time_of_day(ten_o_clock_ms);
        time.now += c.ms_after_ten;
        ErrorState errors;
        EXPECT_EQ(timer_now(time.clock, errors), c.expected) << "10:00:00 + " << c.ms_after_ten << " ms";
        EXPECT_FALSE(error_pending(errors));
    }
}

TEST(TimerNow, MillisecondAccuracyGivesTheTimeOfDayInWholeMilliseconds)
{
    FakeTime time;
    time.set_time_of_day(ten_o_clock_ms);
    ErrorState errors;
    EXPECT_EQ(timer_now(time.clock, errors, 0.001), 36000.0);
    time.now += 27;
    EXPECT_EQ(timer_now(time.clock, errors, 0.001), 36000027 / 1000.0);
    time.now += 1234;
    EXPECT_EQ(timer_now(time.clock, errors, 0.001), 36001261 / 1000.0);
}

TEST(TimerNow, RoundsHalfStepsToTheEvenStep)
{
    // Steps of half a second: 0.25 s, 0.75 s and 1.25 s lie exactly between two.
    struct Case {
        std::uint32_t day_ms;
        double expected;
    };
    const Case cases[] = {{250, 0.0}, {750, 1.0}, {1250, 1.0}, {1750, 2.0}};
    for (const Case& c : cases) {
        FakeTime time;
        time.set_time_of_day(c.day_ms);
        ErrorState errors;
        EXPECT_EQ(timer_now(time.clock, errors, 0.5), c.expected) << c.day_ms << " ms";
    }
}

TEST(TimerNow, FallsBackToZeroAtLocalMidnight)
{
    FakeTime time;
    time.set_time_of_day(86'399'000);  // 23:59:59
    ErrorState errors;
    time.now += 999;
    const double last_millisecond = timer_now(time.clock, errors, 0.001);
    EXPECT_EQ(last_millisecond, 86399999 / 1000.0);
    EXPECT_LT(last_millisecond, 86400.0);
    time.now += 1;
    EXPECT_EQ(timer_now(time.clock, errors, 0.001), 0.0);
    EXPECT_EQ(timer_now(time.clock, errors), 0.0f);
    time.now += 3'600'000;
    EXPECT_EQ(timer_now(time.clock, errors, 0.001), 3600.0);
}

TEST(TimerNow, TickArithmeticWrapsAt32BitsBeforeTheDayModulo)
{
    // The counter itself wraps: 0xFFFFFF00 to 0x100 is 512 ms.
    FakeTime time;
    time.now = 0xFFFFFF00u;
    time.set_time_of_day(0);
    time.now = 0x100;
    ErrorState errors;
    EXPECT_EQ(timer_now(time.clock, errors, 0.001), 0.512);

    // The sum with the start time wraps too: 4,294,967,000 + 36,000,000 is
    // 35,999,704 modulo 2^32, so after 49.7 days the day starts over early.
    FakeTime late;
    late.now = 0;
    late.set_time_of_day(ten_o_clock_ms);
    late.now = 4'294'967'000u;
    EXPECT_EQ(timer_now(late.clock, errors, 0.001), 35999.704);
}

TEST(TimerNow, NonPositiveOrNonFiniteAccuracyIsAnIllegalFunctionCall)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    for (double accuracy : {0.0, -0.001, -1.0, nan, infinity}) {
        FakeTime time;
        time.set_time_of_day(ten_o_clock_ms);
        ErrorState errors;
        EXPECT_EQ(timer_now(time.clock, errors, accuracy), 0.0) << accuracy;
        EXPECT_EQ(errors.error_number.load(), error_code::illegal_function_call) << accuracy;
    }
}

TEST(TimerNow, AccuracyFinerThanADoubleResolvesLeavesTheTimeUnrounded)
{
    FakeTime time;
    time.set_time_of_day(ten_o_clock_ms + 27);
    ErrorState errors;
    EXPECT_EQ(timer_now(time.clock, errors, 1e-310), 36000.027);
    EXPECT_FALSE(error_pending(errors));
}

TEST(TimerNow, ReturnsZeroWhileAnErrorIsPending)
{
    FakeTime time;
    time.set_time_of_day(ten_o_clock_ms);
    ErrorState errors;
    raise_error(errors, error_code::file_not_found);
    EXPECT_EQ(timer_now(time.clock, errors), 0.0f);
    EXPECT_EQ(timer_now(time.clock, errors, -1), 0.0);
    EXPECT_EQ(errors.error_number.load(), error_code::file_not_found);
}

TEST(FrameLimit, FirstCallOnlyMarksTheFrame)
{
    FakeTime time;
    FrameLimiter limiter;
    ErrorState errors;
    frame_limit(limiter, time.clock, errors, 60, time.sleeper);
    EXPECT_TRUE(time.sleeps.empty());
    EXPECT_EQ(limiter.frame_mark, 5000.0);
}

TEST(FrameLimit, AnEmptyLoopRunsAtSixtyPassesASecond)
{
    FakeTime time;
    FrameLimiter limiter;
    ErrorState errors;
    const double period = 1000.0 / 60;
    const std::uint32_t start = time.now;
    for (int pass = 1; pass <= 600; ++pass) {
        frame_limit(limiter, time.clock, errors, 60, time.sleeper);
        // Each pass ends at its scheduled time or within the extra millisecond.
        const double scheduled = start + (pass - 1) * period;
        ASSERT_GE(time.now, scheduled) << "pass " << pass;
        ASSERT_LE(time.now, scheduled + 1) << "pass " << pass;
    }
    // 599 sleeps of 16 or 17 ms, and 60 passes take 1000 ms to within one.
    ASSERT_EQ(time.sleeps.size(), 599u);
    for (std::uint32_t ms : time.sleeps) EXPECT_TRUE(ms == 16 || ms == 17) << ms;
    EXPECT_EQ(time.sleeps[0], 17u);  // trunc(16.667 - 0 + 1)
}

// Where the tick counter runs on a finer clock, each sleep ends at the
// scheduled time itself, not up to two milliseconds after it; the schedule
// and the late passes' rules stay as they are.
TEST(FrameLimit, WithAFinerClockEachSleepEndsAtTheScheduledTime)
{
    FakeTime time;
    double fine_now = time.now;
    std::vector<double> woken_at;
    time.clock.sleep_until = [&](double tick) {
        woken_at.push_back(tick);
        fine_now = tick;
        time.now = static_cast<std::uint32_t>(fine_now);
    };
    FrameLimiter limiter;
    ErrorState errors;
    const double period = 1000.0 / 60;
    const std::uint32_t start = time.now;
    for (int pass = 1; pass <= 60; ++pass) frame_limit(limiter, time.clock, errors, 60, time.sleeper);
    EXPECT_TRUE(time.sleeps.empty()) << "no whole-millisecond sleeps";
    ASSERT_EQ(woken_at.size(), 59u);
    for (std::size_t i = 0; i < woken_at.size(); ++i) {
        EXPECT_NEAR(woken_at[i], start + static_cast<double>(i + 1) * period, 1e-6) << "sleep " << i;
    }
    time.now += 40;  // a stall of 40 ms resets the schedule without a sleep
    frame_limit(limiter, time.clock, errors, 60, time.sleeper);
    EXPECT_EQ(woken_at.size(), 59u);
    EXPECT_EQ(limiter.frame_mark, time.now);
}

TEST(FrameLimit, SleepsThePeriodLeftPlusOneTruncated)
{
    // 50 passes a second: a period of exactly 20 ms.
    struct Case {
        double elapsed;
        std::uint32_t expected_sleep;
    };
    const Case cases[] = {{0, 21}, {5, 16}, {19, 2}, {19.5, 1}};
    for (const Case& c : cases) {
        FakeTime time;
        FrameLimiter limiter{time.now - c.elapsed};
        ErrorState errors;
        frame_limit(limiter, time.clock, errors, 50, time.sleeper);
        ASSERT_EQ(time.sleeps.size(), 1u) << c.elapsed;
        EXPECT_EQ(time.sleeps[0], c.expected_sleep) << c.elapsed;
        EXPECT_EQ(limiter.frame_mark, 5000 - c.elapsed + 20) << c.elapsed;
    }
}

TEST(FrameLimit, LatePassesKeepTheRhythmUpTo16MsAndResetBeyond)
{
    struct Case {
        double passes_per_second;
        double elapsed;
        double expected_mark_advance;  // from the old mark
    };
    const double sixtieth = 1000.0 / 60;
    const Case cases[] = {
        {50, 20, 20},                  // exactly on time: no sleep, next period
        {50, 36, 20},                  // period + 16: still absorbed
        {50, 37, 37},                  // beyond: the schedule restarts from now
        {60, 30, sixtieth},            // a 30 ms stall at 60 per second is absorbed
        {60, 40, 40},                  // a 40 ms stall resets the schedule
    };
    for (const Case& c : cases) {
        FakeTime time;
        const double old_mark = time.now - c.elapsed;
        FrameLimiter limiter{old_mark};
        ErrorState errors;
        frame_limit(limiter, time.clock, errors, c.passes_per_second, time.sleeper);
        EXPECT_TRUE(time.sleeps.empty()) << c.passes_per_second << "/s, " << c.elapsed << " ms";
        EXPECT_EQ(limiter.frame_mark, old_mark + c.expected_mark_advance)
            << c.passes_per_second << "/s, " << c.elapsed << " ms";
    }
}

TEST(FrameLimit, AfterAnAbsorbedStallTheNextSleepsAreShorter)
{
    FakeTime time;
    FrameLimiter limiter{time.now - 30.0};
    ErrorState errors;
    frame_limit(limiter, time.clock, errors, 60, time.sleeper);  // absorbed, mark 13.33 ms behind
    frame_limit(limiter, time.clock, errors, 60, time.sleeper);
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_EQ(time.sleeps[0], 4u);  // trunc(16.667 - 13.333 + 1)
}

TEST(FrameLimit, AMarkAheadOfTheCounterRestartsFromNow)
{
    FakeTime time;
    FrameLimiter limiter{time.now + 100.0};  // as after the counter wrapped
    ErrorState errors;
    frame_limit(limiter, time.clock, errors, 60, time.sleeper);
    EXPECT_TRUE(time.sleeps.empty());
    EXPECT_EQ(limiter.frame_mark, 5000.0);
}

TEST(FrameLimit, RatesOfZeroOrLessOrBelowOnePerMinuteAreIllegal)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double rate : {0.0, -1.0, 0.01, 1.0 / 61, nan}) {
        FakeTime time;
        FrameLimiter limiter{4000};
        ErrorState errors;
        frame_limit(limiter, time.clock, errors, rate, time.sleeper);
        EXPECT_EQ(errors.error_number.load(), error_code::illegal_function_call) << rate;
        EXPECT_TRUE(time.sleeps.empty()) << rate;
        EXPECT_EQ(limiter.frame_mark, 4000.0) << rate;
    }
}

TEST(FrameLimit, APeriodOfExactlyOneMinuteIsAllowed)
{
    FakeTime time;
    FrameLimiter limiter{time.now - 1000.0};
    ErrorState errors;
    frame_limit(limiter, time.clock, errors, 1000.0 / 60'000, time.sleeper);
    EXPECT_FALSE(error_pending(errors));
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_EQ(time.sleeps[0], 59'001u);
}

TEST(FrameLimit, DoesNothingWhileAnErrorIsPending)
{
    FakeTime time;
    FrameLimiter limiter{4990};
    ErrorState errors;
    raise_error(errors, error_code::input_past_end);
    frame_limit(limiter, time.clock, errors, 60, time.sleeper);
    frame_limit(limiter, time.clock, errors, 0, time.sleeper);
    EXPECT_TRUE(time.sleeps.empty());
    EXPECT_EQ(limiter.frame_mark, 4990.0);
    EXPECT_EQ(errors.error_number.load(), error_code::input_past_end);
}

}  // namespace
