#include "os/address_wait.h"

void address_wait(const std::atomic<std::uint32_t>& value, std::uint32_t old)
{
    value.wait(old, std::memory_order_acquire);
}

void address_wake_all(std::atomic<std::uint32_t>& value)
{
    value.notify_all();
}
