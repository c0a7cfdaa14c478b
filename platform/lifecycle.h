#pragma once
// The handful of flags the three threads share. Every field is atomic; nothing
// here is ever guarded by a lock.

#include <atomic>
#include <cstdint>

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
    // 1: the main thread presents periodically. 0: only on request.
    // -1: the application asked to switch from 1 to 0 and waits for the
    // main thread's last presentation.
    std::atomic<int> auto_present{1};
};

inline constexpr std::uint8_t suspend_by_pause = 1;
inline constexpr std::uint8_t finished_application = 1;
inline constexpr std::uint8_t finished_event_timer = 2;
