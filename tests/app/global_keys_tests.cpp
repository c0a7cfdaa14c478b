// Global keys: which key a poll delivers and when, a held key every 10
// passes, the later key of the poll order winning, and the title's switch.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/global_keys.h"
#include "app/play_keys.h"
#include "headless_bingo.h"
#include "keyboard/windows_virtual_keys.h"

namespace {

// Runs poll_global_keys pass by pass against made-up held keys and looks at the key text it leaves
// in current_key. poll_passes numbers the passes from 1 and keeps those that left a key, so a test
// can state the exact passes of delivery. The poll carries its state from pass to pass in the
// app's gk_current and gk_repeat, so a count starts anew with a fresh harness or a reset of both.
// The last tests turn to GlobalKeyListening, which reports the keys to listen for through a hook,
// and to the switch that turns global keys on and off.
struct Delivery {
    int pass;
    Text key;
};

// Polls `passes` times; held(pass) says which virtual keys are down in a pass.
std::vector<Delivery> poll_passes(int passes, const std::function<std::set<VirtualKey>(int)>& held)
{
    HeadlessBingo bingo;
    // Declared ahead of the lambda, which captures it by reference and so sees the number of the
    // pass being polled.
    int pass = 0;
    bingo.held = [&](VirtualKey virtual_key) { return held(pass).count(virtual_key) > 0; };
    std::vector<Delivery> delivered;
    for (pass = 1; pass <= passes; ++pass) {
        poll_global_keys(bingo.rt, bingo.app);
        // Relies on the poll emptying current_key in a pass without a delivery; a text left
        // standing would be recorded again.
        if (!bingo.app.current_key.empty()) delivered.push_back({pass, bingo.app.current_key});
    }
    return delivered;
}

std::vector<int> passes_of(const std::vector<Delivery>& deliveries)
{
    std::vector<int> passes;
    for (const Delivery& d : deliveries) passes.push_back(d.pass);
    return passes;
}

TEST(PollGlobalKeys, AHeldKeyIsDeliveredEveryTenPasses)
{
    const auto delivered = poll_passes(35, [](int) { return std::set<VirtualKey>{virtual_key::up}; });
    // The first press is delivered at once and the repeats follow 10 passes apart; the next would
    // be pass 41, beyond the 35 polled.
    EXPECT_EQ(passes_of(delivered), (std::vector<int>{1, 11, 21, 31}));
    for (const Delivery& d : delivered) EXPECT_EQ(d.key, key_up);
}

TEST(PollGlobalKeys, EachKeyGivesItsKeyText)
{
    const std::pair<VirtualKey, Text> rows[] = {
        {virtual_key::up, key_up},       {virtual_key::down, key_down},       {virtual_key::left, key_left},
        {virtual_key::right, key_right}, {virtual_key::keypad_3, key_space}, {virtual_key::keypad_decimal, key_enter},
    };
    for (const auto& [code, text] : rows) {
        const auto delivered = poll_passes(1, [code = code](int) { return std::set<VirtualKey>{code}; });
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_EQ(delivered[0].key, text) << "virtual key " << static_cast<int>(code);
    }
}

TEST(PollGlobalKeys, LeftWithRightGivesRight)
{
    // Twelve passes reach the second delivery, in pass 11, so the choice is checked for the repeat
    // as well as for the first press.
    const auto delivered =
        poll_passes(12, [](int) { return std::set<VirtualKey>{virtual_key::left, virtual_key::right}; });
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].key, key_right);
    EXPECT_EQ(delivered[1].key, key_right);
}

TEST(PollGlobalKeys, AKeyPressedAndReleasedWithinNinePassesAfterADeliveryIsLost)
{
    // Up for one pass, then Down from pass 3 to 8: Down is lost.
    const auto delivered = poll_passes(30, [](int pass) {
        if (pass == 1) return std::set<VirtualKey>{virtual_key::up};
        // After the delivery in pass 1 the next can come in pass 11. Down is up again from pass 9,
        // and nothing remembers that it was pressed.
        if (pass >= 3 && pass <= 8) return std::set<VirtualKey>{virtual_key::down};
        return std::set<VirtualKey>{};
    });
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].key, key_up);
}

TEST(PollGlobalKeys, AKeyStillDownInTheTenthPassIsDeliveredThen)
{
    const auto delivered = poll_passes(30, [](int pass) {
        if (pass == 1) return std::set<VirtualKey>{virtual_key::up};
        // Pass 11 is both the last with Down held and the first that can deliver again; held only
        // to pass 10, the key would be lost.
        if (pass >= 5 && pass <= 11) return std::set<VirtualKey>{virtual_key::down};
        return std::set<VirtualKey>{};
    });
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1].pass, 11);
    EXPECT_EQ(delivered[1].key, key_down);
}

TEST(PollGlobalKeys, AfterTenIdlePassesAKeyIsDeliveredInTheSamePass)
{
    const auto delivered = poll_passes(40, [](int pass) {
        // Pass 27 is not on the beat of 1, 11, 21 and 31, so its delivery shows that the wait runs
        // out while no key is down and does not keep a fixed rhythm.
        return pass == 1 || pass == 27 ? std::set<VirtualKey>{virtual_key::left} : std::set<VirtualKey>{};
    });
    EXPECT_EQ(passes_of(delivered), (std::vector<int>{1, 27}));
}

TEST(PollGlobalKeys, NoKeyDownDeliversNothing)
{
    HeadlessBingo bingo;
    // A leftover text shows that the poll itself clears current_key when nothing is down.
    bingo.app.current_key = "stale";
    poll_global_keys(bingo.rt, bingo.app);
    EXPECT_EQ(bingo.app.current_key, "");
    EXPECT_EQ(bingo.app.gk_current, "");
    EXPECT_EQ(bingo.app.gk_repeat, 0);
}

TEST(PollGlobalKeys, HoldingKeypadThreeForOneSecondTogglesTheSpaceMarkSixTimes)
{
    HeadlessBingo bingo;
    bingo.held = [](VirtualKey virtual_key) { return virtual_key == virtual_key::keypad_3; };
    int toggles = 0;
    MarkState last = MarkNone;
    // 60 passes make a second at 60 a second. Deliveries in passes 1, 11, 21, 31, 41 and 51 give
    // six toggles, an even number, so the mark ends as MarkNone. In the passes between,
    // current_key is empty and handle_play_key leaves the mark alone.
    for (int pass = 0; pass < 60; ++pass) {
        poll_global_keys(bingo.rt, bingo.app);
        handle_play_key(bingo.rt, bingo.app);
        if (bingo.app.card[12].mark != last) ++toggles;
        last = bingo.app.card[12].mark;
    }
    EXPECT_EQ(toggles, 6);
    EXPECT_EQ(last, MarkNone);
}

TEST(PollGlobalKeys, ChosenKeysActInsteadOfTheDefaultOnes)
{
    HeadlessBingo bingo;
    bingo.app.global_keys[4] = *find_named_key("f9");   // space
    bingo.app.global_keys[5] = *find_named_key("f10");  // enter
    VirtualKey down{0};
    bingo.held = [&down](VirtualKey virtual_key) { return virtual_key == down; };
    // 0x78 and 0x79 are the Windows virtual keys of F9 and F10. The keypad rows expect no text,
    // because a chosen key replaces the default one and is not added to it; up was not chosen anew
    // and still works.
    const std::pair<VirtualKey, Text> rows[] = {{VirtualKey{0x78}, key_space},
                                                {VirtualKey{0x79}, key_enter},
                                                {virtual_key::keypad_3, ""},
                                                {virtual_key::keypad_decimal, ""},
                                                {virtual_key::up, key_up}};
    for (const auto& [code, text] : rows) {
        // The rows share one app. Without this reset the second row would fall into the wait after
        // the first delivery and come out empty.
        bingo.app.gk_current.clear();
        bingo.app.gk_repeat = 0;
        down = code;
        poll_global_keys(bingo.rt, bingo.app);
        EXPECT_EQ(bingo.app.current_key, text) << "virtual key " << static_cast<int>(code);
    }
}

// The listening calls one card makes with global keys on or off.
std::vector<std::vector<PhysicalKey>> listening_calls(std::int16_t global_keys_on, std::size_t& calls_while_shown)
{
    HeadlessBingo bingo;
    bingo.app.global_keys_on = global_keys_on;
    bingo.app.global_keys[0] = *find_named_key("w");
    std::vector<std::vector<PhysicalKey>> calls;
    bingo.rt.hooks.listen_global_keys = [&calls](std::span<const PhysicalKey> keys) {
        // Copies the keys, because a span only views memory that belongs to the caller.
        calls.emplace_back(keys.begin(), keys.end());
    };
    {
        // The inner block ends this object's life before calls is returned, so the call made at
        // its end is in the result. The size is taken while the object still exists.
        const GlobalKeyListening listening(bingo.rt, bingo.app);
        calls_while_shown = calls.size();
    }
    return calls;
}

TEST(GlobalKeyListening, ListensForTheChosenKeysWhileOnAndStopsAfter)
{
    std::size_t while_shown = 0;
    const auto calls = listening_calls(1, while_shown);
    EXPECT_EQ(while_shown, 1u);
    ASSERT_EQ(calls.size(), 2u);
    GlobalKeySet expected = default_global_keys();
    expected[0] = *find_named_key("w");
    // The whole set is handed over in action order, with w in the place of up's default key.
    EXPECT_EQ(calls[0], std::vector<PhysicalKey>(expected.begin(), expected.end()));
    EXPECT_TRUE(calls[1].empty()) << "the second call stops the listening";
}

TEST(GlobalKeyListening, NeverListensWithGlobalKeysOff)
{
    std::size_t while_shown = 0;
    // Empty means no call at all, not even the one that would stop the listening.
    EXPECT_TRUE(listening_calls(0, while_shown).empty());
}

TEST(ToggleGlobalKeys, SwitchesBetweenZeroAndOne)
{
    HeadlessBingo bingo;
    toggle_global_keys(bingo.rt, bingo.app);
    EXPECT_EQ(bingo.app.global_keys_on, 1);
    toggle_global_keys(bingo.rt, bingo.app);
    EXPECT_EQ(bingo.app.global_keys_on, 0);
}

}  // namespace
