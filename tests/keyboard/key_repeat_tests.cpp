// Key repeat made by the program: a held key comes again after 500 ms and
// then every 30 ms, stops at its release, on focus loss and for modifiers.
#include <gtest/gtest.h>

#include "keyboard/key_repeat.h"

namespace {

// Feeds made-up key events with explicit millisecond times into a KeyRepeat and polls it, so the
// tests need no real clock. key_repeat_observe takes presses and releases, key_repeat_due hands
// out the repeated press once its time has come, and key_repeat_enable switches repeating off and
// on. A poll that returns a key also moves the next due time on, so times have to be fed and
// polled in rising order.
KeyEvent press(int symbol, std::uint16_t unicode = 0) { return KeyEvent{true, KeySymbol{symbol}, unicode, 0}; }
KeyEvent release(int symbol) { return KeyEvent{false, KeySymbol{symbol}, 0, 0}; }

// The times in [from, to) at which a repeat comes out, polled every millisecond.
std::vector<std::uint32_t> repeats_between(KeyRepeat& repeat, std::uint32_t from, std::uint32_t to)
{
    std::vector<std::uint32_t> times;
    for (std::uint32_t t = from; t < to; ++t) {
        if (key_repeat_due(repeat, t)) times.push_back(t);
    }
    return times;
}

}  // namespace

TEST(KeyRepeat, AHeldKeyRepeatsAfterTheDelayThenAtTheInterval)
{
    KeyRepeat repeat;
    key_repeat_observe(repeat, press('a', 'a'), 1000);
    const auto times = repeats_between(repeat, 1000, 1600);
    EXPECT_EQ(times, (std::vector<std::uint32_t>{1500, 1530, 1560, 1590}));
    // The last repeat in the window came at 1590, so the next is due at 1620, which the half-open
    // window up to 1600 left for this call.
    const auto again = key_repeat_due(repeat, 1620);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->symbol, KeySymbol{'a'});
    EXPECT_EQ(again->unicode, 'a');
    EXPECT_TRUE(again->pressed);
}

TEST(KeyRepeat, AQuickTapNeverRepeats)
{
    KeyRepeat repeat;
    key_repeat_observe(repeat, press(275), 1000);
    key_repeat_observe(repeat, release(275), 1040);
    // The window runs well past 1500, when the key would have repeated had its release at 1040 not
    // counted.
    EXPECT_TRUE(repeats_between(repeat, 1000, 3000).empty());
}

TEST(KeyRepeat, OnlyTheLastKeyPressedRepeatsAndOnlyItsReleaseStopsIt)
{
    KeyRepeat repeat;
    key_repeat_observe(repeat, press('a'), 0);
    key_repeat_observe(repeat, press('b'), 100);
    key_repeat_observe(repeat, release('a'), 200);
    // 'b' went down at 100, so its first repeat is due at 600. Releasing 'a' in between must not
    // cancel it.
    const auto first = key_repeat_due(repeat, 600);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->symbol, KeySymbol{'b'});
    key_repeat_observe(repeat, release('b'), 610);
    // Without the release the next repeat would have been due at 630.
    EXPECT_FALSE(key_repeat_due(repeat, 700));
}

TEST(KeyRepeat, ModifiersAndLocksDoNotRepeatNorStopTheHeldKey)
{
    KeyRepeat repeat;
    key_repeat_observe(repeat, press('a'), 0);
    // If one of these presses at 10 took over from 'a', nothing would be due before 510 and the
    // poll at 500 would come back empty.
    for (int symbol : {300, 301, 303, 304, 305, 306, 307, 308}) key_repeat_observe(repeat, press(symbol), 10);
    const auto due = key_repeat_due(repeat, 500);
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->symbol, KeySymbol{'a'});
}

TEST(KeyRepeat, LosingTheFocusForgetsTheKey)
{
    KeyRepeat repeat;
    key_repeat_observe(repeat, press('a'), 0);
    // No release is fed, yet switching off must drop the key, so that switching on again does not
    // resume it.
    key_repeat_enable(repeat, false);
    key_repeat_enable(repeat, true);
    EXPECT_TRUE(repeats_between(repeat, 0, 2000).empty());
}

TEST(KeyRepeat, AStallGivesOneRepeatNotABurst)
{
    KeyRepeat repeat;
    key_repeat_observe(repeat, press('a'), 0);
    EXPECT_TRUE(key_repeat_due(repeat, 2000).has_value());
    // The next due time counts from the late poll, 2000 + 30 = 2030. Counted from the missed 500
    // it would be 530, and this second poll would return a key again.
    EXPECT_FALSE(key_repeat_due(repeat, 2000).has_value());
    EXPECT_TRUE(key_repeat_due(repeat, 2030).has_value());
}

TEST(KeyRepeat, RepeatsAcrossTheTickCounterWrap)
{
    KeyRepeat repeat;
    key_repeat_observe(repeat, press('a'), 0xFFFFFF00u);
    // The press is 256 ms before the counter wraps, and this poll comes 240 ms after it. The due
    // time has already wrapped to 244, so a plain "now >= due" would wrongly fire here.
    EXPECT_FALSE(key_repeat_due(repeat, 0xFFFFFFF0u));
    EXPECT_TRUE(key_repeat_due(repeat, 0xFFFFFF00u + 500));
}
