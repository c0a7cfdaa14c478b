#include "os/wall_clock.h"

#include <cerrno>
#include <ctime>

WallClock system_wall_clock()
{
    WallClock wall;
    // The precise clock rather than time(), which reads a coarse copy of it
    // that can lag the second boundary it is woken at by a few milliseconds.
    wall.seconds = []() -> std::optional<std::int64_t> {
        timespec now{};
        if (clock_gettime(CLOCK_REALTIME, &now) != 0) return std::nullopt;
        return static_cast<std::int64_t>(now.tv_sec);
    };
    wall.local_time = [](std::int64_t seconds) -> std::optional<TimeOfDay> {
        const auto when = static_cast<std::time_t>(seconds);
        std::tm local{};
        if (localtime_r(&when, &local) == nullptr) return std::nullopt;
        return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec};
    };
    wall.sleep_to_next_second = [] {
        timespec now{};
        if (clock_gettime(CLOCK_REALTIME, &now) != 0) return;
        const timespec boundary{now.tv_sec + 1, 0};
        while (clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &boundary, nullptr) == EINTR) {
        }
    };
    return wall;
}
