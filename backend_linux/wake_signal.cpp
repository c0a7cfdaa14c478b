/*
 * Wakes the main thread through two descriptors it polls: a counter raised at once and a one-shot
 * timer for frames. Where the timer is missing or cannot be set, the frame's wake-up goes through
 * the counter instead, so none is lost while the counter exists.
 */
#include "backend_linux/wake_signal.h"

#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>

namespace {

constexpr long frame_wake_delay_ns = 100'000;

}  // namespace

bool wake_signal_open(WakeSignal& signal)
{
    signal.counter = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (signal.counter < 0) return false;
    signal.frame_timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    return true;
}

void wake_signal_raise(void* signal)
{
    const int counter = static_cast<const WakeSignal*>(signal)->counter;
    if (counter < 0) return;
    const std::uint64_t one = 1;
    // The count saturating is no matter: any count wakes.
    [[maybe_unused]] const ssize_t written = write(counter, &one, sizeof one);
}

void wake_signal_raise_soon(void* signal)
{
    const int timer = static_cast<const WakeSignal*>(signal)->frame_timer;
    if (timer < 0) {
        wake_signal_raise(signal);
        return;
    }
    itimerspec soon{};
    soon.it_value.tv_nsec = frame_wake_delay_ns;
    // Setting the timer again replaces a pending expiry: a second frame 40 microseconds after the
    // first gives one wake-up, 140 after the first.
    if (timerfd_settime(timer, 0, &soon, nullptr) != 0) wake_signal_raise(signal);
}

void wake_signal_clear(const WakeSignal& signal, bool counter_raised, bool timer_expired)
{
    std::uint64_t count = 0;
    if (counter_raised && signal.counter >= 0) {
        // One read takes the whole count, so three raises end as a single wake-up and the next
        // poll can sleep.
        [[maybe_unused]] const ssize_t got = read(signal.counter, &count, sizeof count);
    }
    if (timer_expired && signal.frame_timer >= 0) {
        [[maybe_unused]] const ssize_t got = read(signal.frame_timer, &count, sizeof count);
    }
}
