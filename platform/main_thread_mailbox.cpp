#include "platform/main_thread_mailbox.h"

#include <utility>

bool mailbox_run(MainThreadMailbox& mailbox, std::function<void()> task)
{
    std::unique_lock lock(mailbox.mutex);
    if (mailbox.closed) return false;
    mailbox.task = std::move(task);
    const std::uint64_t ticket = ++mailbox.posted;
    mailbox.main_wake.notify_all();
    mailbox.task_done.wait(lock, [&] { return mailbox.finished >= ticket || mailbox.closed; });
    if (mailbox.finished >= ticket) return true;
    // Closed before the main thread took it: it must not run later on.
    mailbox.task = nullptr;
    return false;
}

void mailbox_serve_for(MainThreadMailbox& mailbox, std::chrono::milliseconds duration)
{
    const auto deadline = std::chrono::steady_clock::now() + duration;
    std::unique_lock lock(mailbox.mutex);
    for (;;) {
        mailbox.main_wake.wait_until(lock, deadline,
                                     [&] { return mailbox.task || mailbox.woken || mailbox.closed; });
        if (mailbox.woken || mailbox.closed) {
            mailbox.woken = false;
            return;
        }
        if (!mailbox.task) return;  // the deadline passed
        std::function<void()> task = std::exchange(mailbox.task, nullptr);
        lock.unlock();
        task();
        lock.lock();
        ++mailbox.finished;
        mailbox.task_done.notify_all();
    }
}

void mailbox_close(MainThreadMailbox& mailbox)
{
    std::lock_guard lock(mailbox.mutex);
    mailbox.closed = true;
    mailbox.task_done.notify_all();
    mailbox.main_wake.notify_all();
}

void mailbox_wake(MainThreadMailbox& mailbox)
{
    std::lock_guard lock(mailbox.mutex);
    mailbox.woken = true;
    mailbox.main_wake.notify_all();
}
