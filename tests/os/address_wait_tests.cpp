// The address waits on both systems: a changed value or a wake ends them,
// and the timed one ends by itself once its time is up.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "os/address_wait.h"

namespace {

using namespace std::chrono_literals;

// Long enough that a wait ended by its timeout would hold the test up for
// good: these waits must end for another reason.
constexpr std::uint32_t ten_minutes_ms = 600'000;

// Each waits as its callers do: until the value changed, since both may
// return sooner.
struct Waiter {
    const char* name;
    std::function<void(const std::atomic<std::uint32_t>&, std::uint32_t)> wait;
};

const Waiter waiters[] = {
    {"address_wait", [](const std::atomic<std::uint32_t>& v, std::uint32_t old) { address_wait(v, old); }},
    {"address_wait_for",
     [](const std::atomic<std::uint32_t>& v, std::uint32_t old) {
         while (v.load() == old) address_wait_for(v, old, ten_minutes_ms);
     }},
};

TEST(AddressWait, AWakeAfterAChangeEndsTheWait)
{
    for (const Waiter& waiter : waiters) {
        std::atomic<std::uint32_t> value{0};
        std::atomic<std::uint32_t> seen{0};
        std::thread sleeper([&] {
            waiter.wait(value, 0);
            seen = value.load();
        });
        // Whether it sleeps in the system yet cannot be seen from here: a
        // fixed wait makes it most likely, and either way the wait must end.
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(seen.load(), 0u) << waiter.name << " returned before the change";
        value.store(1);
        address_wake_all(value);
        sleeper.join();
        EXPECT_EQ(seen.load(), 1u) << waiter.name;
    }
}

// Waits that return early are allowed, so the wait is repeated until its
// time is up, as a caller would; a timeout taken in the wrong unit, or not
// waited at all, would take many rounds.
TEST(AddressWait, TheTimedWaitEndsByItselfOnceItsTimeIsUp)
{
    const std::atomic<std::uint32_t> value{7};
    constexpr auto timeout = 40ms;
    const auto start = std::chrono::steady_clock::now();
    int rounds = 0;
    while (std::chrono::steady_clock::now() - start < timeout) {
        address_wait_for(value, 7, static_cast<std::uint32_t>(timeout.count()));
        ++rounds;
    }
    EXPECT_GE(rounds, 1);
    EXPECT_LE(rounds, 5) << "the wait hardly waited";
    EXPECT_EQ(value.load(), 7u);
}

}  // namespace
