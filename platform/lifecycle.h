#pragma once
// The handful of flags the three threads share. Every flag is atomic and read
// without a lock; a thread that has to wait for one to change sleeps on the
// wake-up below instead of polling, and whoever changes a flag someone may
// wait for announces it.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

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

    // Held only to sleep on `wake` and to announce; guards no flag.
    std::mutex wake_mutex;
    std::condition_variable wake;
};

inline constexpr std::uint8_t suspend_by_pause = 1;
inline constexpr std::uint8_t finished_application = 1;
inline constexpr std::uint8_t finished_event_timer = 2;

// After a flag was stored: wakes every thread waiting in lifecycle_wait_until
// to test its condition again. Taking the mutex orders the store before a
// waiter's test, so no wake-up is lost.
inline void lifecycle_announce(Lifecycle& life)
{
    { std::lock_guard lock(life.wake_mutex); }
    life.wake.notify_all();
}

// Sleeps until `condition` (made of the flags, or of other state whose
// writers announce) holds.
template <typename Condition>
void lifecycle_wait_until(Lifecycle& life, Condition condition)
{
    std::unique_lock lock(life.wake_mutex);
    life.wake.wait(lock, condition);
}

// Sets stop_requested and event_pending and wakes every waiter.
inline void lifecycle_request_stop(Lifecycle& life)
{
    life.stop_requested.store(true, std::memory_order_release);
    life.event_pending.store(true, std::memory_order_release);
    lifecycle_announce(life);
}
