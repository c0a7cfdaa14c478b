#include "platform/timer.h"

#include <cmath>

#include "errors/error_state.h"

namespace {

constexpr std::uint32_t ms_per_day = 86'400'000;
constexpr double default_steps_per_second = 18.2;  // the PC timer's tick rate
constexpr double longest_frame_period_ms = 60'000;
constexpr double allowed_lateness_ms = 16;

// Milliseconds since the local midnight of the time base. The sum wraps at
// 2^32 before the modulo, exactly like the 32-bit tick counter itself.
std::uint32_t day_milliseconds(const Clock& clock)
{
    const std::uint32_t ms = clock.ticks() - clock.ticks_at_start + clock.day_ms_at_start;
    return ms % ms_per_day;
}

// Seconds rounded to whole steps, ties to the even step. Both the product and
// the quotient are double operations, so they round to double precision.
double round_to_steps(double seconds, double steps_per_second)
{
    const double scaled = seconds * steps_per_second;
    // Steps finer than a double can count leave the time as it is.
    if (!std::isfinite(scaled)) return seconds;
    return std::nearbyint(scaled) / steps_per_second;
}

}  // namespace

float timer_now(const Clock& clock, ErrorState& errors)
{
    if (error_pending(errors)) return 0;
    const double seconds = day_milliseconds(clock) / 1000.0;
    return static_cast<float>(round_to_steps(seconds, default_steps_per_second));
}

double timer_now(const Clock& clock, ErrorState& errors, double accuracy)
{
    if (error_pending(errors)) return 0;
    // NaN and infinity have no whole steps either; they would come back as NaN.
    if (!(accuracy > 0) || std::isinf(accuracy)) {
        raise_error(errors, error_code::illegal_function_call);
        return 0;
    }
    const double seconds = day_milliseconds(clock) / 1000.0;
    return round_to_steps(seconds, 1.0 / accuracy);
}

void frame_limit(FrameLimiter& limiter, const Clock& clock, ErrorState& errors, double passes_per_second,
                 const Sleeper& sleep)
{
    if (error_pending(errors)) return;
    if (!(passes_per_second > 0)) {
        raise_error(errors, error_code::illegal_function_call);
        return;
    }
    const double period = 1000 / passes_per_second;
    if (period > longest_frame_period_ms) {
        raise_error(errors, error_code::illegal_function_call);
        return;
    }
    const double now = clock.ticks();
    // A mark more than a period ahead of now means the tick counter wrapped
    // (after 49 days): start afresh. A mark just ahead is the counter reading
    // a little behind after a sleep, and the pass simply waits its turn.
    if (limiter.frame_mark == 0 || limiter.frame_mark - now > period) {
        limiter.frame_mark = now;
        return;
    }
    const double elapsed = now - limiter.frame_mark;
    if (elapsed < period) {
        // elapsed may be below 0 here: the sleep then covers the difference too.
        const double scheduled = limiter.frame_mark + period;
        if (clock.sleep_until) {
            clock.sleep_until(scheduled);
        } else {
            // The extra millisecond makes the truncated sleep end at or after
            // the scheduled time rather than just before it.
            sleep(static_cast<std::uint32_t>(period - elapsed + 1));
        }
        limiter.frame_mark = scheduled;
    } else if (elapsed <= period + allowed_lateness_ms) {
        // Slightly late: keep the rhythm; the next sleeps make up for it.
        limiter.frame_mark += period;
    } else {
        // A long stall: reschedule from now rather than rush through a burst
        // of unslept passes.
        limiter.frame_mark = now;
    }
}
