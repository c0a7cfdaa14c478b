#pragma once
// Work the application thread hands to the main thread, which owns the
// window: presenting a frame, setting the caption, leaving full screen for a
// dialog. The main loop waits on this mailbox instead of sleeping blindly, so
// a frame the application asks for reaches the screen at once.
//
// Only the application thread posts, so at most one task waits at a time.
// Once the mailbox is closed (shutdown) no task runs any more and a poster
// waiting for its task is released with `false`.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

struct MainThreadMailbox {
    std::mutex mutex;
    std::condition_variable main_wake;  // a task was posted, or the wait should end early
    std::condition_variable task_done;  // the main thread finished a task, or closed
    std::function<void()> task;         // the posted task not yet taken
    std::uint64_t posted = 0;
    std::uint64_t finished = 0;
    bool closed = false;
    bool woken = false;
};

// Application side: runs `task` on the main thread and returns true once it
// ran; false when the mailbox is closed first (the task then never runs).
bool mailbox_run(MainThreadMailbox& mailbox, std::function<void()> task);

// Main side: for `duration`, runs each posted task as it arrives. Returns
// early after mailbox_wake.
void mailbox_serve_for(MainThreadMailbox& mailbox, std::chrono::milliseconds duration);

// Main side: no task runs after this; a waiting poster is released.
void mailbox_close(MainThreadMailbox& mailbox);

// Any thread: ends the main side's current mailbox_serve_for early.
void mailbox_wake(MainThreadMailbox& mailbox);
