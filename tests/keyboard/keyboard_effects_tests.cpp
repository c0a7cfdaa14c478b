// The keys that act on the program and the layer's state: a full queue, the
// wake-up of a queued key, Pause, Break, Alt+Enter, Alt with keypad digits,
// lock keys, AltGr, typed characters outside ASCII, held keys, start-up
// state and focus loss.

#include <gtest/gtest.h>

#include <map>

#include "keyboard_harness.h"
#include "keyboard/key_tables.h"

namespace {

constexpr KeySymbol S = key_symbol::left_shift;
constexpr KeySymbol C = key_symbol::left_ctrl;
constexpr KeySymbol A = key_symbol::left_alt;
constexpr KeySymbol RA = key_symbol::right_alt;

bool suspended(const KeyboardHarness& h) { return (h.lifecycle.suspend_flags.load() & suspend_by_pause) != 0; }

class KeyboardEffects : public ::testing::TestWithParam<SdlBuild> {
protected:
    KeyboardHarness harness;
    SdlKeyboardModel model{GetParam()};

    void stroke(const std::vector<KeySymbol>& modifiers, KeySymbol symbol)
    {
        harness.pass(model, model.stroke(modifiers, symbol));
    }
    void tap(KeySymbol symbol) { harness.pass(model, model.tap(symbol)); }
    void press(KeySymbol symbol) { harness.pass(model, model.press(symbol)); }
    void release(KeySymbol symbol) { harness.pass(model, model.release(symbol)); }
    std::vector<Text> keys() { return harness.read_all(); }
};

TEST_P(KeyboardEffects, SixteenKeysUnreadKeepTheFirstFifteen)
{
    for (int i = 0; i < 16; ++i) tap(KeySymbol{'a' + i});
    std::vector<Text> expected;
    for (int i = 0; i < 15; ++i) expected.push_back(char_text('a' + i));
    EXPECT_EQ(keys(), expected);
}

TEST_P(KeyboardEffects, KeyRepeatQueuesEachRepetition)
{
    press(key_symbol::right);
    press(key_symbol::right);
    press(key_symbol::right);
    release(key_symbol::right);
    EXPECT_EQ(keys(), std::vector<Text>(3, nul_and('M')));
    EXPECT_TRUE(harness.layer.held_keys.empty());
}

TEST_P(KeyboardEffects, AltEnterRequestsFullScreenAndQueuesNothing)
{
    stroke({A}, key_symbol::enter);
    stroke({RA}, key_symbol::enter);
    EXPECT_EQ(harness.full_screen_requests.load(), 2);
    EXPECT_TRUE(keys().empty());
    tap(key_symbol::enter);
    EXPECT_EQ(keys(), std::vector<Text>{"\r"});
}

// The application thread may sleep until a key comes: each key the queue
// takes is announced to the lifecycle's waiters, and none wakes the main
// thread, which queued it itself.
TEST_P(KeyboardEffects, EachQueuedKeyWakesTheWaitersButNotTheMainThread)
{
    int main_wakes = 0;
    harness.lifecycle.main_wake = {[](void* count) { ++*static_cast<int*>(count); }, &main_wakes};
    auto announced = [this] { return harness.lifecycle.announcements.load(); };
    tap(KeySymbol{'a'});
    tap(key_symbol::right);
    EXPECT_EQ(announced(), 2u);
    stroke({A}, key_symbol::enter);  // queues nothing
    EXPECT_EQ(announced(), 2u);
    for (int i = 0; i < 14; ++i) tap(KeySymbol{'b'});  // the last one finds the queue full
    EXPECT_EQ(announced(), 15u);
    EXPECT_EQ(main_wakes, 0);
    EXPECT_EQ(keys().size(), 15u);
}

TEST_P(KeyboardEffects, PauseSuspendsAndTheNextKeyOnlyResumes)
{
    tap(key_symbol::pause);
    EXPECT_TRUE(suspended(harness));
    EXPECT_TRUE(harness.lifecycle.event_pending.load());
    EXPECT_FALSE(harness.lifecycle.program_ended.load());
    tap(KeySymbol{'x'});
    EXPECT_FALSE(suspended(harness));
    tap(KeySymbol{'y'});
    EXPECT_EQ(keys(), std::vector<Text>{"y"});
}

TEST_P(KeyboardEffects, BreakEndsTheProgram)
{
    struct Case {
        const char* name;
        std::vector<KeySymbol> modifiers;
        KeySymbol symbol;
    };
    // X delivers Ctrl+Pause/Break as the Pause symbol on both builds.
    const std::vector<Case> cases = {
        {"Ctrl+Pause", {C}, key_symbol::pause},
        {"Right Ctrl+Pause", {key_symbol::right_ctrl}, key_symbol::pause},
        {"Break", {}, key_symbol::break_key},
        {"Ctrl+Scroll Lock", {C}, key_symbol::scroll_lock},
    };
    for (const Case& c : cases) {
        KeyboardHarness h;
        h.pass(model, model.stroke(c.modifiers, c.symbol));
        EXPECT_TRUE(h.lifecycle.program_ended.load()) << c.name;
        EXPECT_FALSE(suspended(h)) << c.name;
        EXPECT_TRUE(h.read_all().empty()) << c.name;
    }
}

TEST_P(KeyboardEffects, ScrollLockAloneDoesNothing)
{
    tap(key_symbol::scroll_lock);
    EXPECT_FALSE(harness.lifecycle.program_ended.load());
    EXPECT_FALSE(suspended(harness));
    EXPECT_TRUE(keys().empty());
}

TEST_P(KeyboardEffects, AltWithKeypadDigitsTypesTheCharacterCode)
{
    struct Case {
        const char* name;
        bool num_lock;
        std::vector<int> digits;
        std::vector<Text> expected;
    };
    const std::vector<Case> cases = {
        {"6 5, Num Lock on", true, {6, 5}, {"A"}},
        {"6 5, Num Lock off", false, {6, 5}, {"A"}},
        {"3 2 1 is 65 modulo 256", true, {3, 2, 1}, {"A"}},
        {"2 5 6 is 0", true, {2, 5, 6}, {Text(1, '\0')}},
        {"1 3 0", true, {1, 3, 0}, {"\x82"}},
        {"no digit", true, {}, {}},
    };
    for (const Case& c : cases) {
        KeyboardHarness h;
        SdlKeyboardModel m(GetParam());
        m.num_lock = c.num_lock;
        h.pass(m, m.press(A));
        for (int digit : c.digits) h.pass(m, m.tap(key_symbol::keypad_0 + digit));
        EXPECT_TRUE(h.read_all().empty()) << c.name << ": nothing before Alt is released";
        h.pass(m, m.release(A));
        EXPECT_EQ(h.read_all(), c.expected) << c.name;
    }
}

TEST_P(KeyboardEffects, LockKeysDoNotCancelTheAltCode)
{
    model.num_lock = true;
    press(A);
    tap(key_symbol::num_lock);
    tap(key_symbol::keypad_0 + 6);
    tap(key_symbol::num_lock);
    tap(key_symbol::caps_lock);
    tap(key_symbol::keypad_0 + 5);
    release(A);
    EXPECT_EQ(keys(), std::vector<Text>{"A"});
}

TEST_P(KeyboardEffects, AnotherKeyCancelsTheAltCode)
{
    press(A);
    tap(key_symbol::keypad_0 + 6);
    tap(KeySymbol{'x'});
    tap(key_symbol::keypad_0 + 5);
    release(A);
    EXPECT_EQ(keys(), std::vector<Text>{nul_and(45)});
}

TEST_P(KeyboardEffects, CapsLockStateComesFromTheServerNotFromLockEvents)
{
    tap(key_symbol::caps_lock);  // the next pass sees the server's new state
    tap(KeySymbol{'a'});
    tap(key_symbol::caps_lock);
    tap(KeySymbol{'a'});
    EXPECT_EQ(keys(), (std::vector<Text>{"A", "a"}));
}

TEST_P(KeyboardEffects, NumLockStateComesFromTheServerNotFromLockEvents)
{
    tap(key_symbol::num_lock);
    tap(key_symbol::keypad_0 + 8);
    tap(key_symbol::num_lock);
    tap(key_symbol::keypad_0 + 8);
    EXPECT_EQ(keys(), (std::vector<Text>{"8", nul_and('H')}));
}

TEST_P(KeyboardEffects, NumLockTurnedOnWithCtrlHeldIsPause)
{
    press(C);
    tap(key_symbol::num_lock);
    harness.pass(model, {});  // the server's new lock state arrives with the next pass
    EXPECT_TRUE(suspended(harness));
}

TEST_P(KeyboardEffects, ReleasingTheKeyReleasesWhatItTyped)
{
    press(S);
    press(KeySymbol{'1'});  // typed '!' from the key '1'
    release(S);
    press(KeySymbol{'1'});  // a repeat without Shift types '1'
    release(KeySymbol{'1'});
    release(KeySymbol{'1'});
    EXPECT_EQ(keys(), (std::vector<Text>{"!", "1"}));
    EXPECT_TRUE(harness.layer.held_keys.empty());
}

TEST_P(KeyboardEffects, HeldModifierIsEnteredOnce)
{
    press(C);
    press(C);
    press(C);
    EXPECT_EQ(harness.layer.held_keys.size(), 1u);
    release(C);
    EXPECT_FALSE(keyboard_ctrl_held(harness.layer));
}

TEST_P(KeyboardEffects, LosingTheFocusReleasesHeldKeysButNotLocks)
{
    model.caps_lock = true;
    press(C);
    press(A);
    keyboard_focus_lost(harness.layer);
    // Their releases go to the window that has the focus now.
    model.release(A);
    model.release(C);
    tap(KeySymbol{'c'});
    EXPECT_EQ(keys(), std::vector<Text>{"C"});
    EXPECT_TRUE(keyboard_caps_lock_on(harness.layer));
}

INSTANTIATE_TEST_SUITE_P(BothSdlBuilds, KeyboardEffects, ::testing::Values(SdlBuild::classic, SdlBuild::compat),
                         [](const auto& info) { return sdl_build_name(info.param); });

// Events that no US keyboard stroke of the model produces, given directly.
class TypedCharacters : public ::testing::Test {
protected:
    KeyboardHarness harness;
    void event(bool pressed, KeySymbol symbol, std::uint16_t unicode)
    {
        keyboard_handle_event(harness.layer, KeyEvent{pressed, symbol, unicode, 0});
    }
    void hold(KeySymbol symbol) { event(true, symbol, 0); }
};

TEST_F(TypedCharacters, OutsideAsciiBecomeCodePage437OrNothing)
{
    struct Case {
        const char* name;
        int symbol;
        std::uint16_t unicode;
        std::vector<Text> expected;
    };
    const std::vector<Case> cases = {
        {"u umlaut from its own key", 252, 0x00FC, {"\x81"}},
        {"e acute without a key", 0, 0x00E9, {"\x82"}},
        {"sharp s", 0, 0x00DF, {"\xE1"}},
        {"smiling face is code 1", 0, 0x263A, {"\x01"}},
        {"house is code 127", 0, 0x2302, {"\x7F"}},
        {"full-width A", 0, 0xFF21, {"A"}},
        {"full-width tilde", 0, 0xFF5E, {"~"}},
        {"ideographic space", 0, 0x3000, {" "}},
        {"euro sign is not in the code page", 0, 0x20AC, {}},
        {"no-break space is shown as a space, so not found", 0, 0x00A0, {}},
    };
    for (const Case& c : cases) {
        KeyboardHarness h;
        keyboard_handle_event(h.layer, KeyEvent{true, KeySymbol{c.symbol}, c.unicode, 0});
        keyboard_handle_event(h.layer, KeyEvent{false, KeySymbol{c.symbol}, 0, 0});
        EXPECT_EQ(h.read_all(), c.expected) << c.name;
        EXPECT_TRUE(h.layer.held_keys.empty()) << c.name;
    }
}

TEST_F(TypedCharacters, CharacterWithoutKeyIsReleasedAtOnce)
{
    event(true, key_symbol::none, 0x20AC);
    EXPECT_TRUE(harness.layer.held_keys.empty());
    event(true, KeySymbol{'e'}, 0x20AC);  // AltGr+e: held until its key is released
    ASSERT_EQ(harness.layer.held_keys.size(), 1u);
    EXPECT_EQ(harness.layer.held_keys[0].number, key_number::unmapped_character_base + 0x20AC);
    event(false, KeySymbol{'e'}, 0);
    EXPECT_TRUE(harness.layer.held_keys.empty());
}

TEST_F(TypedCharacters, AltGrTypesTheCharacterNotAnAltCode)
{
    // Windows reports AltGr as Left Ctrl with Right Alt.
    hold(C);
    hold(RA);
    event(true, KeySymbol{'q'}, '@');
    EXPECT_EQ(harness.read_all(), std::vector<Text>{"@"});
    harness.layer.held_keys.clear();
    // The SDL2 build reports X's AltGr as Right Alt alone.
    hold(RA);
    event(true, KeySymbol{'q'}, '@');
    event(true, KeySymbol{'2'}, 0x00B2);  // superscript two, code 253
    // Right Alt with the key's own character stays an Alt combination.
    event(true, KeySymbol{'a'}, 'a');
    event(true, KeySymbol{'1'}, '!');
    EXPECT_EQ(harness.read_all(), (std::vector<Text>{"@", "\xFD", nul_and(30), nul_and(120)}));
}

TEST_F(TypedCharacters, ControlColumnAppliesWhenNoCharacterIsReported)
{
    // A platform that reports no character for Ctrl+Backspace and Ctrl+Tab.
    hold(C);
    key_down(harness.layer, 8, key_symbol::backspace);
    key_down(harness.layer, 9, key_symbol::tab);
    EXPECT_EQ(harness.read_all(), (std::vector<Text>{"\x7F", nul_and(148)}));
}

TEST_F(TypedCharacters, KeyNumbersOutsideTheTablesQueueNothing)
{
    for (std::uint32_t number : {100303u, 100313u, 150000u, 200013u, 0x40000041u}) {
        key_down(harness.layer, number);
        key_up(harness.layer, number);
    }
    EXPECT_TRUE(harness.read_all().empty());
    // An extended code the table lacks (a media key) is queued with its own code.
    key_down(harness.layer, 0x1900);
    EXPECT_EQ(harness.read_all(), std::vector<Text>{nul_and(0x19)});
}

TEST(KeyboardStartup, EntersHeldModifiersAndLocksInOrderWithoutEffects)
{
    KeyboardHarness harness;
    const std::map<VirtualKey, std::int16_t> states = {
        {VirtualKey{145}, 0x0001},                              // Scroll Lock toggled
        {VirtualKey{160}, static_cast<std::int16_t>(0x8000)},   // Left Shift down
        {VirtualKey{163}, static_cast<std::int16_t>(0x8000)},   // Right Ctrl down
        {VirtualKey{164}, 0x0001},                              // Left Alt: toggle bit only, not down
        {VirtualKey{20}, 0x0001},                               // Caps Lock on
        {VirtualKey{144}, static_cast<std::int16_t>(0x8001)},   // Num Lock on and held
    };
    keyboard_initial_state(harness.layer, [&](VirtualKey vk) {
        const auto found = states.find(vk);
        return found == states.end() ? std::int16_t{0} : found->second;
    });
    std::vector<std::uint32_t> numbers;
    std::vector<int> sources;
    for (const HeldKey& key : harness.layer.held_keys) {
        numbers.push_back(key.number);
        sources.push_back(static_cast<int>(key.source_symbol));
    }
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{100302, 100304, 100305, 100301, 100300}));
    EXPECT_EQ(sources, (std::vector<int>{302, 304, 305, 301, 300}));
    // Ctrl with Num Lock at start-up must not pause the program.
    EXPECT_EQ(harness.lifecycle.suspend_flags.load(), 0);
    EXPECT_TRUE(harness.read_all().empty());
}

TEST(KeyboardLocks, SyncSendsOnlyChanges)
{
    KeyboardHarness harness;
    keyboard_sync_locks(harness.layer, true, false);
    EXPECT_TRUE(keyboard_caps_lock_on(harness.layer));
    EXPECT_FALSE(keyboard_num_lock_on(harness.layer));
    keyboard_sync_locks(harness.layer, true, true);
    keyboard_sync_locks(harness.layer, true, true);
    EXPECT_EQ(harness.layer.held_keys.size(), 2u);
    keyboard_sync_locks(harness.layer, false, true);
    EXPECT_FALSE(keyboard_caps_lock_on(harness.layer));
    EXPECT_TRUE(keyboard_num_lock_on(harness.layer));
    EXPECT_TRUE(harness.read_all().empty());
}

}  // namespace
