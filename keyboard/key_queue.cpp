#include "keyboard/key_queue.h"

#include <thread>

#include "errors/error_state.h"

namespace {

// Offsets run 30, 32, ... 60 and wrap from 62 back to 30.
std::uint8_t next_offset(std::uint8_t offset)
{
    const auto next = static_cast<std::uint8_t>(offset + 2);
    return next == key_queue_end_offset ? key_queue_first_offset : next;
}

std::size_t slot_index(std::uint8_t offset)
{
    return static_cast<std::size_t>(offset - key_queue_first_offset) / 2;
}

}  // namespace

static_assert(std::tuple_size_v<decltype(KeyQueue::slots)> * 2 == key_queue_end_offset - key_queue_first_offset,
              "one two-byte slot for every offset of the buffer");

bool key_queue_put(KeyQueue& queue, std::uint8_t character, std::uint8_t scan_code)
{
    // Only this (producer) side writes the tail, so a relaxed read of it is exact.
    const std::uint8_t tail = queue.tail.load(std::memory_order_relaxed);
    const std::uint8_t next = next_offset(tail);
    if (next == queue.head.load(std::memory_order_acquire)) return false;
    queue.slots[slot_index(tail)] = KeySlot{character, scan_code};
    queue.tail.store(next, std::memory_order_release);
    return true;
}

void key_queue_clear(KeyQueue& queue)
{
    // Called before the consumer exists, so plain stores suffice.
    queue.head.store(key_queue_first_offset, std::memory_order_relaxed);
    queue.tail.store(key_queue_first_offset, std::memory_order_release);
}

Text key_read(KeyQueue& queue, const ErrorState& errors)
{
    if (error_pending(errors)) return {};
    std::this_thread::yield();
    const std::uint8_t head = queue.head.load(std::memory_order_relaxed);
    if (head == queue.tail.load(std::memory_order_acquire)) return {};
    const KeySlot slot = queue.slots[slot_index(head)];
    // Releasing the head tells the producer that the slot may be reused.
    queue.head.store(next_offset(head), std::memory_order_release);
    if (slot.character != 0 || slot.scan_code == 0) return Text(1, static_cast<char>(slot.character));
    return Text{'\0', static_cast<char>(slot.scan_code)};
}

bool key_queue_waiting(const KeyQueue& queue)
{
    return queue.head.load(std::memory_order_relaxed) != queue.tail.load(std::memory_order_acquire);
}
