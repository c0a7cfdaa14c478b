#pragma once
// The queue of key codes between the main thread (the only producer) and the
// application thread (the only consumer), laid out like the PC BIOS keyboard
// buffer: 16 two-byte slots, head and tail as byte offsets 30, 32, ... 60.
//
// Invariants: empty when head == tail; full when advancing the tail would
// meet the head, so it holds at most 15 keys. The producer writes a slot and
// then publishes the new tail (release); the consumer reads the tail
// (acquire) before the slot, and only it advances the head.

#include <array>
#include <atomic>
#include <cstdint>

#include "values/text.h"

struct ErrorState;

struct KeySlot {
    std::uint8_t character = 0;
    std::uint8_t scan_code = 0;
};

inline constexpr std::uint8_t key_queue_first_offset = 30;
inline constexpr std::uint8_t key_queue_end_offset = 62;

struct KeyQueue {
    std::array<KeySlot, 16> slots{};
    std::atomic<std::uint8_t> head{key_queue_first_offset};
    std::atomic<std::uint8_t> tail{key_queue_first_offset};
};

// Producer side. Returns false (and drops the key) when the queue is full.
bool key_queue_put(KeyQueue& queue, std::uint8_t character, std::uint8_t scan_code);
// Producer side at start-up: empties the queue.
void key_queue_clear(KeyQueue& queue);

// Consumer side: "" when no key waits (or an error is pending), one character
// for a key with a character, NUL and the scan code for one without.
Text key_read(KeyQueue& queue, const ErrorState& errors);
// Consumer side: whether a key waits, without taking it.
bool key_queue_waiting(const KeyQueue& queue);
