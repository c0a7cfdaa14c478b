/*
 * Latches each press until it is asked about, so polling does not miss a quick tap.
 */
#include "keyboard/key_latches.h"

void KeyLatches::report(std::size_t key, bool press)
{
    if (key >= most_keys) return;
    down_[key].store(press, std::memory_order_release);
    // A release leaves this flag set for down to consume.
    if (press) pressed_[key].store(true, std::memory_order_release);
}

void KeyLatches::let_go_all()
{
    for (std::size_t key = 0; key < most_keys; ++key) {
        down_[key].store(false, std::memory_order_release);
        pressed_[key].store(false, std::memory_order_release);
    }
}

bool KeyLatches::down(std::size_t key)
{
    if (key >= most_keys) return false;
    // Reading and clearing in one atomic step keeps a press that arrives between them from being
    // lost.
    const bool pressed = pressed_[key].exchange(false, std::memory_order_acq_rel);
    return pressed || down_[key].load(std::memory_order_acquire);
}
