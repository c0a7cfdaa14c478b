/*
 * Counts milliseconds from one start point on a clock that wall-clock changes do not move; whole
 * and fractional readings wrap at the same 2^32 ms, so sleep_until accepts tick times based on
 * either.
 */
#include "platform/steady_ticks.h"

#include <cmath>
#include <thread>

namespace {

constexpr double counter_span_ms = 4294967296.0;  // 2^32 ms, about 49.7 days

}  // namespace

std::uint32_t SteadyTicks::ticks() const
{
    const auto since_start = std::chrono::steady_clock::now() - start_;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count();
    // Narrowing keeps the count modulo 2^32: 4294967300 ms reads as 4.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

double SteadyTicks::fine_ticks() const
{
    const std::chrono::duration<double, std::milli> since_start = std::chrono::steady_clock::now() - start_;
    return std::fmod(since_start.count(), counter_span_ms);
}

void SteadyTicks::sleep_until(double tick) const
{
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::duration<double, std::milli> since_start = now - start_;
    // The time left, measured on the counter's own wrapped scale.
    const double left = tick - std::fmod(since_start.count(), counter_span_ms);
    if (!(left > 0)) return;
    const auto wait = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double, std::milli>(left));
    // Waking at a point based on the `now` read above keeps the time spent calculating from
    // lengthening the sleep.
    std::this_thread::sleep_until(now + wait);
}
