// The lifecycle's timed wait on real threads and the system's own sleep: a
// queued key or a stop ends it before its time, and its time ends it when
// nothing comes, also where the tick counter wraps.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "keyboard/key_queue.h"
#include "platform/lifecycle.h"
#include "platform/steady_ticks.h"
#include "tests/support/wake_signal.h"

namespace {

using namespace std::chrono_literals;

bool reached(std::uint32_t now, std::uint32_t tick) { return static_cast<std::int32_t>(now - tick) >= 0; }

TEST(LifecycleWait, AQueuedKeyOrAStopEndsTheTimedWaitBeforeItsTime)
{
    struct Case {
        const char* name;
        std::function<void(Lifecycle&, KeyQueue&)> wake;
        int main_wakes;
    };
    const Case cases[] = {
        {"a queued key",
         [](Lifecycle& life, KeyQueue& queue) {
             key_queue_put(queue, 'k', 0x25);
             lifecycle_announce_to_waiters(life);
         },
         0},
        {"a stop", [](Lifecycle& life, KeyQueue&) { lifecycle_request_stop(life); }, 1},
    };
    for (const Case& c : cases) {
        Lifecycle life;
        int main_wakes = 0;
        life.main_wake = {[](void* count) { ++*static_cast<int*>(count); }, &main_wakes};
        KeyQueue queue;
        // A clock that stands still some 24 days before the deadline: only
        // the wake can end this wait.
        WakeSignal clock_read;
        auto ticks = [&clock_read] {
            clock_read.release();
            return std::uint32_t{0};
        };
        std::atomic<int> result{-1};
        std::thread waiter([&] {
            const bool held = lifecycle_wait_until_tick(
                life, [&] { return key_queue_waiting(queue) || life.stop_requested.load(); }, 0x7FFF'0000u, ticks);
            result = held ? 1 : 0;
        });
        // It reads the clock just before it sleeps. Whether it sleeps in the
        // system yet cannot be seen from here: a fixed wait gives it time to,
        // and the wake must end the wait either way.
        clock_read.acquire();
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(result.load(), -1) << c.name << ": returned before the wake";
        c.wake(life, queue);
        waiter.join();
        EXPECT_EQ(result.load(), 1) << c.name;
        EXPECT_EQ(main_wakes, c.main_wakes) << c.name;
    }
}

TEST(LifecycleWait, TheDeadlineEndsTheTimedWaitWhenNothingComes)
{
    Lifecycle life;
    const SteadyTicks clock;
    const std::uint32_t deadline = clock.ticks() + 30;
    const bool held = lifecycle_wait_until_tick(life, [] { return false; }, deadline, [&] { return clock.ticks(); });
    EXPECT_FALSE(held);
    EXPECT_TRUE(reached(clock.ticks(), deadline));
}

// 16 ms before the counter wraps, a deadline 16 ms after it is 32 ms away,
// not long past.
TEST(LifecycleWait, ADeadlineBeyondTheWrapOfTheCounterIsWaitedFor)
{
    Lifecycle life;
    int reads = 0;
    auto ticks = [&reads] { return reads++ == 0 ? 0xFFFF'FFF0u : 0x10u; };
    EXPECT_FALSE(lifecycle_wait_until_tick(life, [] { return false; }, 0x10u, ticks));
    EXPECT_EQ(reads, 2) << "no sleep before the deadline";
}

}  // namespace
