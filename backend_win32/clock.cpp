#include "backend_win32/clock.h"

#include <windows.h>

#include <cmath>

namespace {

constexpr double counter_span_ms = 4294967296.0;  // 2^32 ms, about 49.7 days

LARGE_INTEGER frequency{};
LARGE_INTEGER started_at{};

// Counts since the start; Windows documents the counter as never going back.
std::uint64_t counts_since_start()
{
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return static_cast<std::uint64_t>(now.QuadPart - started_at.QuadPart);
}

}  // namespace

void clock_start()
{
    // Every Windows since XP has the counter.
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&started_at);
}

std::uint32_t clock_ticks()
{
    const auto per_second = static_cast<std::uint64_t>(frequency.QuadPart);
    const std::uint64_t counts = counts_since_start();
    // In two parts, so that the product cannot overflow in the program's lifetime.
    const std::uint64_t ms = counts / per_second * 1000 + counts % per_second * 1000 / per_second;
    return static_cast<std::uint32_t>(ms);
}

double clock_fine_ticks()
{
    // A double holds the counts exactly for decades.
    const double ms = static_cast<double>(counts_since_start()) * 1000.0 / static_cast<double>(frequency.QuadPart);
    return std::fmod(ms, counter_span_ms);
}

double clock_ms_until(double tick)
{
    double left = tick - clock_fine_ticks();
    if (left > counter_span_ms / 2) left -= counter_span_ms;
    if (left < -counter_span_ms / 2) left += counter_span_ms;
    return left;
}
