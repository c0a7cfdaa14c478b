#include <windows.h>

#include "os/address_wait.h"

void address_wait(const std::atomic<std::uint32_t>& value, std::uint32_t old)
{
    // The atomic holds just its 32-bit value, which is what the system compares.
    static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));
    auto* address = const_cast<std::atomic<std::uint32_t>*>(&value);
    while (value.load(std::memory_order_acquire) == old) {
        WaitOnAddress(address, &old, sizeof old, INFINITE);
    }
}

void address_wait_for(const std::atomic<std::uint32_t>& value, std::uint32_t old, std::uint32_t timeout_ms)
{
    // The timeout runs out on the system's timer tick (about 15.6 ms unless a
    // program raised the timer resolution), so this may return up to a tick
    // after it; a wake still ends the wait at once.
    auto* address = const_cast<std::atomic<std::uint32_t>*>(&value);
    if (value.load(std::memory_order_acquire) != old) return;
    WaitOnAddress(address, &old, sizeof old, static_cast<DWORD>(timeout_ms));
}

void address_wake_all(std::atomic<std::uint32_t>& value)
{
    WakeByAddressAll(&value);
}
