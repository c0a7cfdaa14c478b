#include "os/address_wait.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <ctime>

// The futex itself rather than std::atomic's wait, which has no timeout: and
// since libstdc++'s notify skips the system call when it counted no waiters
// of its own, every wait and wake on these values goes through the futex.

namespace {

// The atomic holds just its 32-bit value, which is what the kernel compares.
static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));
static_assert(std::atomic<std::uint32_t>::is_always_lock_free);

std::uint32_t* futex_word(const std::atomic<std::uint32_t>& value)
{
    return reinterpret_cast<std::uint32_t*>(const_cast<std::atomic<std::uint32_t>*>(&value));
}

// Sleeps while the word holds `old`, at most `timeout` (none: no limit). A
// changed word, a wake, a signal or the timeout ends it.
void futex_wait(const std::atomic<std::uint32_t>& value, std::uint32_t old, const timespec* timeout)
{
    syscall(SYS_futex, futex_word(value), FUTEX_WAIT_PRIVATE, old, timeout, nullptr, 0);
}

}  // namespace

void address_wait(const std::atomic<std::uint32_t>& value, std::uint32_t old)
{
    while (value.load(std::memory_order_acquire) == old) futex_wait(value, old, nullptr);
}

void address_wait_for(const std::atomic<std::uint32_t>& value, std::uint32_t old, std::uint32_t timeout_ms)
{
    if (value.load(std::memory_order_acquire) != old) return;
    // The kernel measures a relative timeout on the monotonic clock.
    const timespec timeout{static_cast<time_t>(timeout_ms / 1000),
                           static_cast<long>(timeout_ms % 1000) * 1'000'000L};
    futex_wait(value, old, &timeout);
}

void address_wake_all(std::atomic<std::uint32_t>& value)
{
    syscall(SYS_futex, futex_word(value), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}
