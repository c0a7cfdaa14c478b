#pragma once
// The handful of flags the three threads share. Every flag is atomic and read
// without a lock; a thread that has to wait for one to change sleeps until
// the next announcement instead of polling, and whoever changes a flag
// someone may wait for announces it.
//
// Nothing here takes a lock: a thread stopped at any point (parked by a
// fault handler, say) can never hold up another one.

#include <atomic>
#include <cstdint>

#include "os/address_wait.h"
#include "platform/main_thread_wake.h"

struct Lifecycle {
    // Set once by the main thread when the process is to end.
    std::atomic<bool> stop_requested{false};
    // Set by the application side (its end, Ctrl+Break, No in an error dialog).
    std::atomic<bool> program_ended{false};
    // Asks the application to run statement_check at its next statement boundary.
    std::atomic<bool> event_pending{false};
    // Bit 0: suspended by the Pause key.
    std::atomic<std::uint8_t> suspend_flags{0};
    // Bit 0: the application thread reached program_end. Bit 1: the
    // event-timer thread left its loop. Each thread ORs in its own bit.
    std::atomic<std::uint8_t> threads_finished{0};

    // Raised by every announcement; waiters sleep until it moves.
    std::atomic<std::uint32_t> announcements{0};
    // The main thread sleeps on a wake-up of its back end's own (its window
    // events come through it too); announcements reach it there.
    MainThreadWake main_wake;
    // The wake-up for a frame the application hands over just before it
    // sleeps (BackEnd::frame_wake).
    MainThreadWake frame_wake;
};

inline constexpr std::uint8_t suspend_by_pause = 1;
inline constexpr std::uint8_t finished_application = 1;
inline constexpr std::uint8_t finished_event_timer = 2;

// Wakes every thread waiting in lifecycle_wait_until or
// lifecycle_wait_until_tick to test its condition again, but not the main
// thread: for what only those threads wait for (a key in the queue, which
// the main thread itself puts there).
inline void lifecycle_announce_to_waiters(Lifecycle& life)
{
    life.announcements.fetch_add(1, std::memory_order_acq_rel);
    address_wake_all(life.announcements);
}

// After a flag was stored: wakes every waiting thread, the main thread too.
inline void lifecycle_announce(Lifecycle& life)
{
    lifecycle_announce_to_waiters(life);
    main_thread_wake(life.main_wake);
}

// Sleeps until `condition` (made of the flags, or of other state whose
// writers announce) holds. The count is read before the test, so an
// announcement made after the test ends the sleep at once: none is lost.
template <typename Condition>
void lifecycle_wait_until(Lifecycle& life, Condition condition)
{
    for (;;) {
        const std::uint32_t seen = life.announcements.load(std::memory_order_acquire);
        if (condition()) return;
        address_wait(life.announcements, seen);
    }
}

// The same, but only until the tick counter read by `ticks` reaches
// `deadline` (tick counts wrap, so within 2^31 ms). True when the condition
// holds, false when the time ran out first.
template <typename Condition, typename Ticks>
bool lifecycle_wait_until_tick(Lifecycle& life, Condition condition, std::uint32_t deadline, Ticks ticks)
{
    for (;;) {
        const std::uint32_t seen = life.announcements.load(std::memory_order_acquire);
        if (condition()) return true;
        const auto left = static_cast<std::int32_t>(deadline - ticks());
        if (left <= 0) return false;
        address_wait_for(life.announcements, seen, static_cast<std::uint32_t>(left));
    }
}

// Sets stop_requested and event_pending and wakes every waiter.
inline void lifecycle_request_stop(Lifecycle& life)
{
    life.stop_requested.store(true, std::memory_order_release);
    life.event_pending.store(true, std::memory_order_release);
    lifecycle_announce(life);
}
