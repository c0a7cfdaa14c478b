#pragma once
// Work the application thread hands to the main thread, which owns the
// window: presenting the page while the application waits, setting the
// caption, leaving full screen for a dialog, opening the sound device.
//
// Only the application thread posts, so at most one task waits at a time.
// Once the mailbox is closed (shutdown) no task runs any more and a poster
// waiting for its task is released with `false`.
//
// Lock-free on both sides: the task is handed over through one atomic
// pointer and the poster sleeps on an atomic counter. So a thread stopped
// anywhere in here (parked by the fault handler) never blocks the other.

#include <atomic>
#include <cstdint>
#include <functional>

#include "platform/main_thread_wake.h"

struct MainThreadMailbox {
    // The posted task not yet taken: the poster's own object.
    std::atomic<const std::function<void()>*> task{nullptr};
    std::uint64_t posted = 0;  // the poster's own count
    std::atomic<std::uint64_t> finished{0};
    std::atomic<bool> closed{false};
    // Raised when a task finished or the mailbox closed; posters sleep on it.
    std::atomic<std::uint32_t> progress{0};
    // Wakes the main thread for a posted task.
    MainThreadWake main_wake;
};

// Application side: runs `task` on the main thread and returns true once it
// ran; false when the mailbox is closed first (the task then never runs).
bool mailbox_run(MainThreadMailbox& mailbox, const std::function<void()>& task);

// Main side: runs the posted task, if there is one; true when it ran one.
bool mailbox_serve(MainThreadMailbox& mailbox);

// Main side: no task runs after this; a waiting poster is released.
void mailbox_close(MainThreadMailbox& mailbox);
