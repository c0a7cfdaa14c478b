#include "platform/time_base.h"

namespace {

// A wall clock that stands still would otherwise hold start-up forever; a
// working one changes its second well within this many ticks.
constexpr std::uint32_t longest_wait_ms = 2000;

std::uint32_t day_ms_of(const std::optional<TimeOfDay>& time)
{
    if (!time) return 0;
    const int seconds = time->hour * 3600 + time->minute * 60 + time->second;
    return static_cast<std::uint32_t>(seconds) * 1000;
}

// Reads the wall clock until its second changes; nothing when a read fails.
// Asleep for all but the last moment, when the clock can sleep.
std::optional<std::int64_t> next_second(const Clock& clock, const WallClock& wall, std::int64_t first)
{
    const std::uint32_t wait_start = clock.ticks();
    if (wall.sleep_to_next_second) wall.sleep_to_next_second();
    for (;;) {
        const std::optional<std::int64_t> now = wall.seconds();
        if (!now || *now != first) return now;
        if (clock.ticks() - wait_start > longest_wait_ms) return now;
    }
}

}  // namespace

void time_base_fix(Clock& clock, const WallClock& wall)
{
    std::optional<std::int64_t> second = wall.seconds();
    if (second) second = next_second(clock, wall, *second);
    clock.ticks_at_start = clock.ticks();
    clock.day_ms_at_start = second ? day_ms_of(wall.local_time(*second)) : 0;
}
