// The time base taken at start-up: it waits for the wall clock's next second,
// takes the ticks at that moment, and copes with clocks that fail or stand still.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "errors/error_state.h"
#include "platform/time_base.h"
#include "platform/timer.h"

namespace {

// A wall clock that answers a script of reads (the last one repeats) while the
// tick counter advances one millisecond per read.
struct FakeWall {
    std::vector<std::optional<std::int64_t>> reads;
    std::size_t read_count = 0;
    std::optional<TimeOfDay> local{TimeOfDay{10, 0, 0}};
    std::vector<std::int64_t> local_asked;
    std::uint32_t ticks = 700;
    Clock clock;
    WallClock wall;

    FakeWall()
    {
        clock.ticks = [this] { return ticks; };
        wall.seconds = [this] {
            ++ticks;
            const std::size_t i = std::min(read_count, reads.size() - 1);
            ++read_count;
            return reads[i];
        };
        wall.local_time = [this](std::int64_t seconds) {
            local_asked.push_back(seconds);
            return local;
        };
    }
};

TEST(TimeBase, WaitsForTheNextSecondAndTakesTheTicksThen)
{
    FakeWall fake;
    fake.reads = {100, 100, 100, 100, 101, 102};
    fake.local = TimeOfDay{10, 0, 1};
    time_base_fix(fake.clock, fake.wall);
    EXPECT_EQ(fake.read_count, 5u);
    EXPECT_EQ(fake.clock.ticks_at_start, 705u);  // after the fifth read
    EXPECT_EQ(fake.clock.day_ms_at_start, 36'001'000u);
    ASSERT_EQ(fake.local_asked.size(), 1u);
    EXPECT_EQ(fake.local_asked[0], 101);  // the new second, not the old one

    // The time of day then reads exactly the boundary second.
    ErrorState errors;
    EXPECT_EQ(timer_now(fake.clock, errors, 0.001), 36001.0);
}

TEST(TimeBase, AClockThatCanSleepToItsNextSecondIsNotReadOverAndOver)
{
    FakeWall fake;
    fake.reads = {100};
    int sleeps = 0;
    fake.wall.sleep_to_next_second = [&] {
        ++sleeps;
        fake.reads = {101};
        fake.read_count = 0;
    };
    time_base_fix(fake.clock, fake.wall);
    EXPECT_EQ(sleeps, 1);
    EXPECT_EQ(fake.read_count, 1u) << "one read after the sleep finds the new second";
    ASSERT_EQ(fake.local_asked.size(), 1u);
    EXPECT_EQ(fake.local_asked[0], 101);
}

TEST(TimeBase, DayMillisecondsComeFromHoursMinutesAndSeconds)
{
    struct Case {
        TimeOfDay time;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0},
        {{23, 59, 59}, 86'399'000},
        {{12, 34, 56}, 45'296'000},
    };
    for (const Case& c : cases) {
        FakeWall fake;
        fake.reads = {7, 8};
        fake.local = c.time;
        time_base_fix(fake.clock, fake.wall);
        EXPECT_EQ(fake.clock.day_ms_at_start, c.expected) << c.time.hour << ":" << c.time.minute;
    }
}

TEST(TimeBase, AFirstReadThatFailsSkipsTheWait)
{
    FakeWall fake;
    fake.reads = {std::nullopt, 100, 101};
    time_base_fix(fake.clock, fake.wall);
    EXPECT_EQ(fake.read_count, 1u);
    EXPECT_EQ(fake.clock.ticks_at_start, 701u);
    EXPECT_EQ(fake.clock.day_ms_at_start, 0u);
    EXPECT_TRUE(fake.local_asked.empty());
}

TEST(TimeBase, AReadThatFailsDuringTheWaitEndsItWithoutATimeOfDay)
{
    FakeWall fake;
    fake.reads = {100, 100, std::nullopt, 101};
    time_base_fix(fake.clock, fake.wall);
    EXPECT_EQ(fake.read_count, 3u);
    EXPECT_EQ(fake.clock.ticks_at_start, 703u);
    EXPECT_EQ(fake.clock.day_ms_at_start, 0u);
}

TEST(TimeBase, ALocalTimeFailureLeavesTheDayAtZero)
{
    FakeWall fake;
    fake.reads = {100, 101};
    fake.local = std::nullopt;
    time_base_fix(fake.clock, fake.wall);
    EXPECT_EQ(fake.clock.ticks_at_start, 702u);
    EXPECT_EQ(fake.clock.day_ms_at_start, 0u);
}

TEST(TimeBase, AWallClockThatStandsStillDoesNotHoldStartUpForever)
{
    FakeWall fake;
    fake.reads = {100};
    fake.local = TimeOfDay{1, 0, 0};
    time_base_fix(fake.clock, fake.wall);
    // Gives up once more than two seconds of ticks have passed.
    EXPECT_GT(fake.read_count, 1000u);
    EXPECT_LT(fake.read_count, 2100u);
    EXPECT_EQ(fake.clock.day_ms_at_start, 3'600'000u);
}

}  // namespace
