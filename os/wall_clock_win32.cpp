#include "os/wall_clock.h"

#include <windows.h>
#include <timeapi.h>

namespace {

constexpr std::int64_t filetime_per_second = 10'000'000;   // FILETIME counts 100 ns steps
constexpr std::int64_t filetime_per_millisecond = 10'000;
// 1601-01-01, where FILETIME counts from, to 1970-01-01.
constexpr std::int64_t filetime_at_epoch = 116'444'736'000'000'000;

// The precise clock rather than GetSystemTimeAsFileTime, which moves only
// on the timer tick and can lag the second boundary it is woken at.
std::int64_t filetime_now()
{
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
}

}  // namespace

WallClock system_wall_clock()
{
    WallClock wall;
    wall.seconds = []() -> std::optional<std::int64_t> {
        return (filetime_now() - filetime_at_epoch) / filetime_per_second;
    };
    // The system's time zone rules rather than the C library's localtime,
    // which follows a TZ variable when one is set, and reads one written for
    // a POSIX system (as Wine passes it on) as a different zone.
    wall.local_time = [](std::int64_t seconds) -> std::optional<TimeOfDay> {
        const auto stamp = static_cast<std::uint64_t>(seconds * filetime_per_second + filetime_at_epoch);
        const FILETIME when{static_cast<DWORD>(stamp), static_cast<DWORD>(stamp >> 32)};
        SYSTEMTIME universal{};
        SYSTEMTIME local{};
        if (!FileTimeToSystemTime(&when, &universal) || !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) {
            return std::nullopt;
        }
        return TimeOfDay{local.wHour, local.wMinute, local.wSecond};
    };
    // Windows wakes a sleeper on its timer tick, every 15.6 ms unless the
    // resolution is raised: raised to 1 ms for this one wait, the wake comes
    // within a millisecond after the boundary.
    wall.sleep_to_next_second = [] {
        const std::int64_t into_second = filetime_now() % filetime_per_second;
        const std::int64_t left = filetime_per_second - into_second;
        const auto milliseconds = static_cast<DWORD>((left + filetime_per_millisecond - 1) / filetime_per_millisecond);
        timeBeginPeriod(1);
        Sleep(milliseconds);
        timeEndPeriod(1);
    };
    return wall;
}
