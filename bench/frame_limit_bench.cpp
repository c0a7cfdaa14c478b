// frame_limit on the real clock: 600 passes of an empty loop at 60 passes a
// second, reporting the mean rate and the longest interval between passes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "errors/error_state.h"
#include "platform/timer.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// The count is cut to 32 bits, so it wraps to 0 after about 49.7 days of the steady clock; only
// differences taken in unsigned arithmetic survive that.
std::uint32_t millisecond_ticks()
{
    const auto since = SteadyClock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void real_sleep(std::uint32_t ms)
{
    // A wait of zero gives up the rest of the time slice and returns without a timed sleep.
    if (ms == 0) {
        std::this_thread::yield();
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

void BM_FrameLimit60(benchmark::State& state)
{
    constexpr int passes = 600;
    Clock clock;
    clock.ticks = millisecond_ticks;
    const Sleeper sleeper = real_sleep;
    std::vector<SteadyClock::time_point> pass_ends(passes);
    double worst_ms = 0;
    double rate = 0;
    int over_18_ms = 0;
    for (auto _ : state) {
        FrameLimiter limiter;
        ErrorState errors;
        for (auto& end : pass_ends) {
            frame_limit(limiter, clock, errors, 60, sleeper);
            // Stamped after frame_limit returns, so each interval holds one whole pass, its wait
            // included.
            end = SteadyClock::now();
        }
        for (int i = 1; i < passes; ++i) {
            const std::chrono::duration<double, std::milli> interval = pass_ends[i] - pass_ends[i - 1];
            worst_ms = std::max(worst_ms, interval.count());
            // At 60 passes a second an interval should be 1000 / 60 = 16.7 ms, so this counts
            // passes more than about 1.3 ms late.
            if (interval.count() > 18) ++over_18_ms;
        }
        const std::chrono::duration<double> total = pass_ends.back() - pass_ends.front();
        // 600 pass ends bound 599 intervals, hence the one less; 599 intervals in 9.98 s give 60.
        rate = (passes - 1) / total.count();
    }
    state.counters["passes_per_s"] = rate;
    state.counters["worst_interval_ms"] = worst_ms;
    state.counters["intervals_over_18ms"] = over_18_ms;
}

// One iteration already lasts about ten seconds, and a second would overwrite the rate while
// adding to the late count. Real time is reported because a sleeping loop uses little CPU time.
BENCHMARK(BM_FrameLimit60)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
