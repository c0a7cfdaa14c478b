// The system's wall clock: it sleeps into its next second, and its local
// time of day is a time of day that moves with the seconds.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "os/wall_clock.h"

namespace {

TEST(WallClock, SleepsIntoItsNextSecond)
{
    const WallClock wall = system_wall_clock();
    const std::optional<std::int64_t> before = wall.seconds();
    ASSERT_TRUE(before.has_value());
    wall.sleep_to_next_second();
    EXPECT_GT(wall.seconds().value_or(0), *before);
}

TEST(WallClock, AgreesWithItsOwnLocalTime)
{
    const WallClock wall = system_wall_clock();
    const std::optional<std::int64_t> now = wall.seconds();
    ASSERT_TRUE(now.has_value());
    const std::optional<TimeOfDay> local = wall.local_time(*now);
    ASSERT_TRUE(local.has_value());
    EXPECT_GE(local->hour, 0);
    EXPECT_LT(local->hour, 24);
    EXPECT_GE(local->minute, 0);
    EXPECT_LT(local->minute, 60);
    // One minute later the minutes moved on by one (modulo the hour).
    const std::optional<TimeOfDay> later = wall.local_time(*now + 60);
    ASSERT_TRUE(later.has_value());
    EXPECT_EQ(later->minute, (local->minute + 1) % 60);
    EXPECT_EQ(later->second, local->second);
}

}  // namespace
