/*
 * Turns key actions into lifecycle flag changes; ending and suspending announce nothing, while
 * resuming and queuing a key wake the sleepers.
 */
#include "platform/lifecycle_keys.h"

void LifecycleKeys::end_program() { lifecycle_.program_ended.store(true, std::memory_order_release); }

void LifecycleKeys::suspend_program()
{
    lifecycle_.suspend_flags.fetch_or(suspend_by_pause, std::memory_order_acq_rel);
    // Stored after the suspend bit, so a thread that acquires this flag as set also sees the bit.
    lifecycle_.event_pending.store(true, std::memory_order_release);
}

bool LifecycleKeys::resume_program()
{
    if ((lifecycle_.suspend_flags.load(std::memory_order_acquire) & suspend_by_pause) == 0) return false;
    lifecycle_.suspend_flags.fetch_and(static_cast<std::uint8_t>(~suspend_by_pause), std::memory_order_acq_rel);
    lifecycle_announce(lifecycle_);
    return true;
}

// The main thread queues the keys, so it need not wake itself.
void LifecycleKeys::key_queued() { lifecycle_announce_to_waiters(lifecycle_); }
