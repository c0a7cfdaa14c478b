#pragma once
// Sleeping until a 32-bit atomic value changes, and waking every thread that
// sleeps on it, without a lock on either side: a thread stopped anywhere (the
// fault handler parks one) can then never hold up the other. The system's
// own address wait does it: a futex on Linux, WaitOnAddress on Windows.

#include <atomic>
#include <cstdint>

// Returns once `value` no longer holds `old` (and may return sooner: test again).
void address_wait(const std::atomic<std::uint32_t>& value, std::uint32_t old);

// Returns once `value` no longer holds `old`, or after about `timeout_ms`
// (below 2^31) when it still does; may return sooner for no reason, so the
// caller tests its value and its clock again.
void address_wait_for(const std::atomic<std::uint32_t>& value, std::uint32_t old, std::uint32_t timeout_ms);

// Wakes every thread in address_wait or address_wait_for on `value`; call
// after changing it.
void address_wake_all(std::atomic<std::uint32_t>& value);
