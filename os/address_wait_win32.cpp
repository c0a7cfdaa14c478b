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

void address_wake_all(std::atomic<std::uint32_t>& value)
{
    WakeByAddressAll(&value);
}
