// The key queue between the event pump and the application: BIOS buffer
// offsets, 15 keys at most, the key texts key_read returns, and two threads.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "errors/error_state.h"
#include "keyboard/key_queue.h"

namespace {

Text nul_and(int code) { return Text{'\0', static_cast<char>(code)}; }

TEST(KeyQueue, StartsEmptyAtTheFirstBiosOffset)
{
    KeyQueue queue;
    ErrorState errors;
    EXPECT_EQ(queue.head.load(), 30);
    EXPECT_EQ(queue.tail.load(), 30);
    EXPECT_EQ(key_read(queue, errors), "");
}

TEST(KeyQueue, ReturnsOneCharacterOrNulWithTheScanCode)
{
    struct Case {
        std::uint8_t character;
        std::uint8_t scan_code;
        Text expected;
    };
    const std::vector<Case> cases = {
        {'a', 0x1E, "a"},         // a character with its scan code
        {0xE9, 0, "\xE9"},        // a character without a key
        {0, 0x48, nul_and(72)},   // Up: no character
        {0, 0, Text(1, '\0')},    // character 0 typed with Alt and keypad 0
        {13, 0x1C, "\r"},         // Enter
    };
    KeyQueue queue;
    ErrorState errors;
    for (const Case& c : cases) {
        ASSERT_TRUE(key_queue_put(queue, c.character, c.scan_code));
        EXPECT_EQ(key_read(queue, errors), c.expected) << "character " << int(c.character);
    }
    EXPECT_EQ(key_read(queue, errors), "");
}

TEST(KeyQueue, HoldsFifteenKeysAndDropsTheSixteenth)
{
    KeyQueue queue;
    ErrorState errors;
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(key_queue_put(queue, static_cast<std::uint8_t>('a' + i), 0)) << i;
    EXPECT_FALSE(key_queue_put(queue, 'z', 0));
    for (int i = 0; i < 15; ++i) EXPECT_EQ(key_read(queue, errors), Text(1, static_cast<char>('a' + i)));
    EXPECT_EQ(key_read(queue, errors), "");
}

TEST(KeyQueue, OffsetsWrapFromSixtyBackToThirty)
{
    KeyQueue queue;
    ErrorState errors;
    // Walk the offsets round the buffer twice, one key at a time.
    std::vector<int> tails;
    for (int i = 0; i < 32; ++i) {
        ASSERT_TRUE(key_queue_put(queue, static_cast<std::uint8_t>(i + 1), 0));
        tails.push_back(queue.tail.load());
        ASSERT_EQ(key_read(queue, errors), Text(1, static_cast<char>(i + 1)));
    }
    EXPECT_EQ(tails[14], 60);
    EXPECT_EQ(tails[15], 30);
    EXPECT_EQ(queue.head.load(), queue.tail.load());
}

TEST(KeyQueue, FullAfterWrappingStillHoldsFifteen)
{
    KeyQueue queue;
    ErrorState errors;
    for (int i = 0; i < 10; ++i) {
        key_queue_put(queue, 'x', 0);
        key_read(queue, errors);
    }
    int accepted = 0;
    while (key_queue_put(queue, static_cast<std::uint8_t>('A' + accepted), 0)) ++accepted;
    EXPECT_EQ(accepted, 15);
    EXPECT_EQ(key_read(queue, errors), "A");
}

// Filled to the full 15 and emptied again from offsets all round the
// buffer, so the test meets the wrap from 60 to 30 at every depth.
TEST(KeyQueue, WaitingTellsWhetherAKeyIsLeftWithoutTakingIt)
{
    KeyQueue queue;
    ErrorState errors;
    for (int start = 0; start < 16; ++start) {
        EXPECT_FALSE(key_queue_waiting(queue)) << "start " << start;
        for (int i = 0; i < 15; ++i) {
            ASSERT_TRUE(key_queue_put(queue, static_cast<std::uint8_t>('a' + i), 0));
            EXPECT_TRUE(key_queue_waiting(queue)) << "start " << start << ", " << i + 1 << " keys";
        }
        for (int i = 0; i < 15; ++i) {
            ASSERT_TRUE(key_queue_waiting(queue)) << "start " << start << ", key " << i;
            EXPECT_EQ(key_read(queue, errors), Text(1, static_cast<char>('a' + i))) << "start " << start;
        }
        EXPECT_FALSE(key_queue_waiting(queue)) << "start " << start;
        // The next round starts one slot further on.
        key_queue_put(queue, 'x', 0);
        key_read(queue, errors);
    }
}

TEST(KeyQueue, PendingErrorReturnsNothingAndKeepsTheKey)
{
    KeyQueue queue;
    ErrorState errors;
    key_queue_put(queue, 'k', 0x25);
    raise_error(errors, error_code::illegal_function_call);
    EXPECT_EQ(key_read(queue, errors), "");
    errors.error_number = 0;
    EXPECT_EQ(key_read(queue, errors), "k");
}

TEST(KeyQueue, ClearEmptiesTheQueue)
{
    KeyQueue queue;
    ErrorState errors;
    key_queue_put(queue, '1', 2);
    key_queue_put(queue, '2', 3);
    key_queue_clear(queue);
    EXPECT_EQ(key_read(queue, errors), "");
    EXPECT_EQ(queue.head.load(), 30);
    EXPECT_EQ(queue.tail.load(), 30);
}

// The producer retries while the queue is full, so every key must arrive
// exactly once and in order; a torn slot or a lost publication would show as
// a wrong or missing key.
TEST(KeyQueue, ProducerAndConsumerThreadsPassEveryKeyInOrder)
{
    KeyQueue queue;
    ErrorState errors;
    constexpr int key_count = 20000;
    // Every third key has no character, so both halves of the slot matter.
    auto pair_of = [](int i) {
        const auto character = static_cast<std::uint8_t>(i % 3 == 0 ? 0 : i % 251 + 1);
        return KeySlot{character, static_cast<std::uint8_t>(i % 241 + 1)};
    };
    auto text_of = [](KeySlot slot) {
        return slot.character != 0 ? Text(1, static_cast<char>(slot.character)) : nul_and(slot.scan_code);
    };
    std::thread producer([&] {
        for (int i = 0; i < key_count; ++i) {
            const KeySlot slot = pair_of(i);
            while (!key_queue_put(queue, slot.character, slot.scan_code)) std::this_thread::yield();
        }
    });
    int received = 0;
    int wrong = 0;
    while (received < key_count) {
        const Text key = key_read(queue, errors);
        if (key.empty()) continue;
        if (key != text_of(pair_of(received))) ++wrong;
        ++received;
    }
    producer.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(key_read(queue, errors), "");
}

}  // namespace
