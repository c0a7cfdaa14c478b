/*
 * Passes one task at a time to the main thread: the poster publishes a pointer to it, wakes the
 * main thread and sleeps on `progress` until its ticket is finished or the mailbox closes.
 */
#include "platform/main_thread_mailbox.h"

#include "os/address_wait.h"

namespace {

void announce_progress(MainThreadMailbox& mailbox)
{
    mailbox.progress.fetch_add(1, std::memory_order_acq_rel);
    address_wake_all(mailbox.progress);
}

}  // namespace

bool mailbox_run(MainThreadMailbox& mailbox, const std::function<void()>& task)
{
    if (mailbox.closed.load(std::memory_order_acquire)) return false;
    // The third post gets ticket 3 and is done once `finished` reaches 3.
    const std::uint64_t ticket = ++mailbox.posted;
    mailbox.task.store(&task, std::memory_order_release);
    main_thread_wake(mailbox.main_wake);
    for (;;) {
        // Read before the tests: progress made after this load differs from `seen`, so the wait
        // below returns at once.
        const std::uint32_t seen = mailbox.progress.load(std::memory_order_acquire);
        if (mailbox.finished.load(std::memory_order_acquire) >= ticket) return true;
        if (mailbox.closed.load(std::memory_order_acquire)) {
            // Still there: the main thread never took it, and now never will.
            if (mailbox.task.exchange(nullptr, std::memory_order_acq_rel) != nullptr) return false;
            // Taken: the main thread ran it to the end before it closed.
            return mailbox.finished.load(std::memory_order_acquire) >= ticket;
        }
        address_wait(mailbox.progress, seen);
    }
}

bool mailbox_serve(MainThreadMailbox& mailbox)
{
    const std::function<void()>* task = mailbox.task.exchange(nullptr, std::memory_order_acq_rel);
    if (task == nullptr) return false;
    (*task)();
    // Counted before the announcement; a poster woken earlier could find its ticket unfinished and
    // sleep again.
    mailbox.finished.fetch_add(1, std::memory_order_acq_rel);
    announce_progress(mailbox);
    return true;
}

void mailbox_close(MainThreadMailbox& mailbox)
{
    mailbox.closed.store(true, std::memory_order_release);
    announce_progress(mailbox);
}
