#pragma once
// Sleeping until a 32-bit atomic value changes, and waking every thread that
// sleeps on it, without a lock on either side: a thread stopped anywhere (the
// fault handler parks one) can then never hold up the other. The system's
// own address wait does it: a futex on Linux (through std::atomic's wait),
// WaitOnAddress on Windows (libstdc++ 12 has no reliable atomic wait there).

#include <atomic>
#include <cstdint>

// Returns once `value` no longer holds `old` (and may return sooner: test again).
void address_wait(const std::atomic<std::uint32_t>& value, std::uint32_t old);

// Wakes every thread in address_wait on `value`; call after changing it.
void address_wake_all(std::atomic<std::uint32_t>& value);
