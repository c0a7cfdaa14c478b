// keyboard_input driven by scripted keys and a fake clock: what the targets
// receive, what the page shows, the blinking cursor, the hand-over and stops.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors/error_state.h"
#include "keyboard/entry_fields.h"
#include "keyboard/key_queue.h"
#include "platform/line_entry.h"
#include "platform/runtime.h"
#include "screen/pixel_check.h"
#include "screen/screen.h"
#include "screen/text_layer.h"

namespace {

constexpr std::uint8_t scan_left = 0x4B;
constexpr std::uint8_t scan_up = 0x48;
constexpr std::uint8_t scan_f1 = 0x3B;

// One thing the user does while the entry waits: press a key `ms` after the
// one before, press several keys at the same moment (faster than the entry
// wakes), let `ms` pass, or close the window.
struct Step {
    enum Kind { key, burst, pause, close } kind = key;
    std::uint8_t character = 0;
    std::uint8_t scan_code = 0;
    std::uint32_t ms = 0;
    std::string keys;  // a burst's characters
};

constexpr std::uint32_t key_gap_ms = 10;  // the scripted typist's pace
constexpr std::uint32_t blink_ms = 512;

// Tick counts wrap; compared by their difference.
bool reached(std::uint32_t now, std::uint32_t tick) { return static_cast<std::int32_t>(now - tick) >= 0; }

// One sleep of the entry: when it began, the tick it asked to sleep until,
// and when it ended.
struct EntryWait {
    std::uint32_t at = 0;
    std::uint32_t deadline = 0;
    std::uint32_t ended = 0;
};

// A runtime with a 640x240 page and a tick counter in virtual time. The
// entry's timed wait is played here: the script runs until the wait's
// condition holds (a key came, the window was closed) or the clock reaches
// the wait's deadline, where it stops. The presentation that hands
// presentation back plays the main thread's part.
struct EntryRig {
    Runtime runtime;
    std::uint32_t ticks = 100;
    std::deque<Step> script;
    std::optional<std::uint32_t> step_due;  // when the script's next step happens
    std::uint32_t idle_ms = 0;
    bool gave_up = false;  // the script ran out without Enter
    bool saw_hand_over = false;
    std::vector<EntryWait> waits;
    int sleeps = 0;  // plain sleeps, which the entry does not need
    std::vector<int> auto_present_while_waiting;
    std::function<void()> on_wait;  // looks at the page as each wait begins
    int bells = 0;
    std::vector<CriticalErrorText> criticals;

    EntryRig()
    {
        runtime.page = std::make_unique<Screen>(make_page(640, 240, mode_graphics, &runtime.errors));
        runtime.page->bell = [this] { ++bells; };
        runtime.errors.on_critical = [this](const CriticalErrorText& error) { criticals.push_back(error); };
        runtime.hooks.ticks = [this] { return ticks; };
        runtime.hooks.sleep = [this](std::uint32_t ms) {
            ++sleeps;
            ticks += ms;
        };
        runtime.hooks.wait_until_tick = [this](const std::function<bool()>& condition, std::uint32_t deadline) {
            wait(condition, deadline);
        };
        // The presentation that hands presentation back to the application.
        runtime.hooks.present = [this] { saw_hand_over = true; };
    }

    void wait(const std::function<bool()>& condition, std::uint32_t deadline)
    {
        auto_present_while_waiting.push_back(runtime.presentation.auto_present.load());
        if (on_wait) on_wait();
        if (reached(ticks, deadline) && !condition()) {
            // Asked to sleep until a time that has come: the entry would spin.
            ADD_FAILURE() << "a wait at tick " << ticks << " until tick " << deadline;
            lifecycle_request_stop(runtime.lifecycle);
        }
        waits.push_back({ticks, deadline, ticks});
        while (!condition() && !reached(ticks, deadline)) play_until(deadline);
        waits.back().ended = ticks;
    }

    // Moves the clock to the script's next step, or to `deadline` if that
    // comes first; a step that is due happens.
    void play_until(std::uint32_t deadline)
    {
        if (script.empty()) {
            idle_ms += deadline - ticks;
            ticks = deadline;
            if (idle_ms > 10'000) {
                gave_up = true;
                lifecycle_request_stop(runtime.lifecycle);
            }
            return;
        }
        if (!step_due) step_due = ticks + script.front().ms;
        if (!reached(deadline, *step_due)) {
            ticks = deadline;
            return;
        }
        ticks = *step_due;
        step_due.reset();
        take_step();
    }

    void take_step()
    {
        const Step step = script.front();
        script.pop_front();
        switch (step.kind) {
        case Step::key: key_queue_put(runtime.keys, step.character, step.scan_code); break;
        case Step::burst:
            for (char c : step.keys) key_queue_put(runtime.keys, static_cast<std::uint8_t>(c), 0);
            break;
        case Step::pause: break;  // its time has passed
        case Step::close: lifecycle_request_stop(runtime.lifecycle); break;
        }
    }

    EntryRig& type(std::string_view text, std::uint32_t gap_ms = key_gap_ms)
    {
        for (char c : text) script.push_back(Step{Step::key, static_cast<std::uint8_t>(c), 0, gap_ms, {}});
        return *this;
    }
    // All of `text` at once, key_gap_ms after the key before.
    EntryRig& type_at_once(std::string_view text)
    {
        script.push_back(Step{Step::burst, 0, 0, key_gap_ms, std::string(text)});
        return *this;
    }
    EntryRig& press_extended(std::uint8_t scan_code)
    {
        script.push_back(Step{Step::key, 0, scan_code, key_gap_ms, {}});
        return *this;
    }
    EntryRig& pause_ms(std::uint32_t ms)
    {
        script.push_back(Step{Step::pause, 0, 0, ms, {}});
        return *this;
    }
    EntryRig& close_window()
    {
        script.push_back(Step{Step::close, 0, 0, 0, {}});
        return *this;
    }

    Screen& page() { return *runtime.page; }
    void prompt(std::string_view text) { screen_print(page(), text, false); }

    void enter(std::span<const InputTarget> targets, bool end_line = false)
    {
        keyboard_input(runtime, targets, end_line);
    }
    Text enter_text(bool end_line = false)
    {
        Text value = "untouched";
        const InputTarget targets[] = {&value};
        enter(targets, end_line);
        return value;
    }
    std::int16_t enter_integer(bool end_line = false)
    {
        std::int16_t value = 12345;
        const InputTarget targets[] = {&value};
        enter(targets, end_line);
        return value;
    }
};

// The page a user sees after typing `shown` key by key onto `before`.
Screen typed_onto(const Screen& before, std::string_view shown)
{
    Screen expected = before;
    for (char c : shown) screen_print(expected, std::string_view(&c, 1), false);
    return expected;
}

::testing::AssertionResult same_page(const Screen& expected, const Screen& actual)
{
    ::testing::AssertionResult pixels = same_pixels(Frame(expected), actual);
    if (!pixels) return pixels;
    if (expected.cursor_row != actual.cursor_row || expected.cursor_column != actual.cursor_column ||
        expected.line_end_pending != actual.line_end_pending) {
        return ::testing::AssertionFailure()
               << "cursor at row " << actual.cursor_row << ", column " << actual.cursor_column << " (pending "
               << int{actual.line_end_pending} << "), expected row " << expected.cursor_row << ", column "
               << expected.cursor_column << " (pending " << int{expected.line_end_pending} << ")";
    }
    return ::testing::AssertionSuccess();
}

// Types `keys` and Enter at a "File? " prompt: the text entry gives
// `expected` and the page shows `shown` typed after the prompt.
void expect_file_name_entry(const std::string& keys, const std::string& expected, std::string_view shown)
{
    EntryRig rig;
    rig.prompt("File? ");
    const Screen before = rig.page();
    rig.type(keys).type("\r");
    EXPECT_EQ(rig.enter_text(), expected) << keys;
    EXPECT_TRUE(same_page(typed_onto(before, shown), rig.page())) << keys;
}

TEST(LineEntry, SeedKeystrokesThatWouldMakeTheNumberInvalidAreTakenBack)
{
    struct Case {
        const char* keys;
        std::int16_t expected;
        const char* shown;
    };
    const Case cases[] = {
        {"-12", -12, "-12"},
        {"05", 0, "0"},
        {"40000", 4000, "4000"},
        {"32768", 3276, "3276"},
        {"-32768", -32768, "-32768"},
        {"&HFFFF", -1, "&HFFFF"},
        {"&H0", 0, "&H"},
        {"&o17", 15, "&o17"},
        {"1a.2+", 12, "12"},
        {"-", 0, "-"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        EntryRig rig;
        rig.prompt("Seed");
        rig.prompt("? ");
        const Screen before = rig.page();
        rig.type(c.keys).type("\r");
        EXPECT_EQ(rig.enter_integer(), c.expected) << c.keys;
        EXPECT_FALSE(rig.gave_up) << c.keys;
        EXPECT_TRUE(same_page(typed_onto(before, c.shown), rig.page())) << c.keys;
    }
}

TEST(LineEntry, FileNameCommasAndQuotes)
{
    struct Case {
        const char* keys;
        const char* expected;
        const char* shown;
    };
    const Case cases[] = {
        {"a,b", "ab", "ab"},                    // a second field has no target
        {"\"a,b\"", "a,b", "\"a,b\""},          // quoted: the comma is text
        {"\"a\"x", "a", "\"a\""},               // nothing but a comma after the closing quote
        {"\"a\",b", "a", "\"a\""},               // the comma would start a field too many
        {"a\"b", "a\"b", "a\"b"},               // a quote inside a field is ordinary
        {" x ", " x ", " x "},                  // spaces are kept
        {"\x1b!", "\x1b!", "\x1b!"},            // Escape is typed like a letter
    };
    for (const Case& c : cases) expect_file_name_entry(c.keys, c.expected, c.shown);
}

TEST(LineEntry, EnterOnAnEmptyLineClearsEveryTarget)
{
    EntryRig rig;
    Text name = "old";
    std::int16_t seed = 99;
    const InputTarget targets[] = {&name, &seed};
    rig.type("\r");
    rig.enter(targets);
    EXPECT_EQ(name, "");
    EXPECT_EQ(seed, 0);
    EXPECT_FALSE(rig.gave_up);
}

TEST(LineEntry, SeveralTargetsTakeOneFieldEach)
{
    struct Case {
        const char* keys;
        std::int16_t expected_number;
        const char* expected_text;
    };
    const Case cases[] = {
        {"12,abc", 12, "abc"},
        {"1,2,3", 1, "23"},      // a third field is taken back
        {"x5,y", 5, "y"},        // the x would spoil the number
        {"7,\"p,q\"", 7, "p,q"},
        {"1,\b\b", 0, ""},       // Backspace over both leaves nothing
    };
    for (const Case& c : cases) {
        EntryRig rig;
        std::int16_t number = -7;
        Text text = "old";
        const InputTarget targets[] = {&number, &text};
        rig.type(c.keys).type("\r");
        rig.enter(targets);
        EXPECT_EQ(number, c.expected_number) << c.keys;
        EXPECT_EQ(text, c.expected_text) << c.keys;
    }
}

TEST(LineEntry, BackspacingOverACommaKeepsTheEarlierField)
{
    EntryRig rig;
    std::int16_t first = 0;
    std::int16_t second = 0;
    const InputTarget targets[] = {&first, &second};
    rig.type("1,5\b\b\r");
    rig.enter(targets);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST(LineEntry, BackspaceRestoresThePageAsItWasPlusTheShorterText)
{
    EntryRig rig;
    // Something besides the prompt on the page, including under the entry.
    for (int x = 0; x < 640; x += 3) rig.page().at(x, 20) = 44;
    rig.page().at(60, 3) = 9;
    screen_locate(rig.page(), 1, 1);
    rig.prompt("File? ");
    const Screen before = rig.page();
    rig.type("abc\b\r");
    EXPECT_EQ(rig.enter_text(), "ab");
    EXPECT_TRUE(same_page(typed_onto(before, "ab"), rig.page()));
}

TEST(LineEntry, BackspaceOnAnEmptyEntryChangesNothing)
{
    EntryRig rig;
    rig.prompt("File? ");
    const Screen before = rig.page();
    rig.type("\b\b\r");
    EXPECT_EQ(rig.enter_text(), "");
    EXPECT_TRUE(same_page(before, rig.page()));
}

TEST(LineEntry, ExtendedKeysAreIgnored)
{
    EntryRig rig;
    rig.prompt("Seed? ");
    const Screen before = rig.page();
    rig.type("1").press_extended(scan_left).press_extended(scan_f1).press_extended(scan_up).type("2\r");
    EXPECT_EQ(rig.enter_integer(), 12);
    EXPECT_TRUE(same_page(typed_onto(before, "12"), rig.page()));
}

TEST(LineEntry, CursorMovingControlCodesAreIgnored)
{
    EntryRig rig;
    rig.prompt("File? ");
    const Screen before = rig.page();
    rig.type("a\n\v\f\x1c\x1d\x1e\x1f" "b\r");
    EXPECT_EQ(rig.enter_text(), "ab");
    EXPECT_TRUE(same_page(typed_onto(before, "ab"), rig.page()));
}

TEST(LineEntry, TheBellSoundsButIsNotTyped)
{
    EntryRig rig;
    rig.prompt("File? ");
    const Screen before = rig.page();
    rig.type("a\ab\r");
    EXPECT_EQ(rig.enter_text(), "ab");
    EXPECT_EQ(rig.bells, 1);
    EXPECT_TRUE(same_page(typed_onto(before, "ab"), rig.page()));
}

TEST(LineEntry, The256thCharacterIsIgnored)
{
    EntryRig rig;
    rig.prompt("File? ");
    const Screen before = rig.page();
    const std::string keys(256, 'x');
    rig.type(keys).type("\r");
    EXPECT_EQ(rig.enter_text(), std::string(255, 'x'));
    EXPECT_TRUE(same_page(typed_onto(before, std::string(255, 'x')), rig.page()));
}

TEST(LineEntry, TabTypesSpacesToTheNextMultipleOfEight)
{
    struct Case {
        const char* keys;
        const char* expected;
    };
    const Case cases[] = {
        {"abc\t", "abc     "},
        {"\t", "        "},
        {"abcdefgh\t", "abcdefgh        "},
        {"abc\tX", "abc     X"},  // the spaces come before the next key
    };
    for (const Case& c : cases) expect_file_name_entry(c.keys, c.expected, c.expected);
}

TEST(LineEntry, TabSpacesInANumberAreTakenBackOneByOne)
{
    EntryRig rig;
    rig.prompt("Seed? ");
    const Screen before = rig.page();
    rig.type("12\t3\r");
    EXPECT_EQ(rig.enter_integer(), 123);
    EXPECT_TRUE(same_page(typed_onto(before, "123"), rig.page()));
}

TEST(LineEntry, EndLineMovesToTheNextLineOnce)
{
    struct Case {
        int row;
        int column;
        const char* keys;
        int expected_row;
    };
    const Case cases[] = {
        {3, 7, "ab", 4},
        {5, 79, "ab", 6},   // the b fills column 80: one line end, not two
        {29, 1, "x", 29},   // the last row of the print area scrolls
    };
    for (const Case& c : cases) {
        EntryRig rig;
        screen_locate(rig.page(), c.row, c.column);
        rig.type(c.keys).type("\r");
        rig.enter_text(true);
        EXPECT_EQ(rig.page().cursor_row, c.expected_row) << c.row << "," << c.column;
        EXPECT_EQ(rig.page().cursor_column, 1) << c.row << "," << c.column;
        EXPECT_EQ(rig.page().line_end_pending, 0) << c.row << "," << c.column;
    }
}

TEST(LineEntry, WithoutEndLineTheCursorStaysAfterTheText)
{
    EntryRig rig;
    screen_locate(rig.page(), 3, 7);
    rig.type("abc\r");
    rig.enter_text(false);
    EXPECT_EQ(rig.page().cursor_row, 3);
    EXPECT_EQ(rig.page().cursor_column, 10);
}

TEST(LineEntry, TheCursorBlinksAsAnXorBarAtTheLeftOfTheCell)
{
    EntryRig rig;
    rig.prompt("? ");  // the cursor then sits in column 3: x 16 to 23, y 0 to 7
    Screen& page = rig.page();
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 24; ++x) page.at(x, y) = 0x35;
    screen_color(page, 0x0F);
    const Screen before = page;
    int shown = 0;
    int hidden = 0;
    std::string first_fault;
    rig.on_wait = [&] {
        // The cursor was updated at the current tick, just before the wait.
        const bool visible = (rig.ticks & 0x200) == 0;
        visible ? ++shown : ++hidden;
        for (int y = 0; y < 16; ++y) {
            for (int x = 16; x < 24; ++x) {
                const bool on_bar = visible && x == 16 && y < 8;
                const int expected = on_bar ? (0x35 ^ 0x0F) : 0x35;
                if (page.at(x, y) != expected && first_fault.empty()) {
                    first_fault = "tick " + std::to_string(rig.ticks) + ": pixel (" + std::to_string(x) + ", " +
                                  std::to_string(y) + ") is " + std::to_string(page.at(x, y)) + ", expected " +
                                  std::to_string(expected);
                }
            }
        }
    };
    rig.pause_ms(2500).type("\r");  // both phases, several times
    rig.enter_text();
    EXPECT_EQ(first_fault, "");
    // Woken at 512, 1024, ... 2560 by the blink alone.
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(hidden, 3);
    EXPECT_EQ(rig.sleeps, 0) << "the entry waits, it does not poll";
    // Enter hides the cursor whatever its phase.
    EXPECT_TRUE(same_page(before, page));
}

// The bar at the entry's first cell, drawn by xor into a blank page.
bool bar_shown(const Screen& page, int column) { return page.at((column - 1) * 8, 0) != 0; }

TEST(LineEntry, EachWaitLastsUntilTheCursorsNextBlink)
{
    struct Case {
        std::uint32_t start;
        std::uint32_t first_blink;
    };
    const Case cases[] = {
        {100, 512},
        {511, 512},
        {512, 1024},         // hidden from 512 on: shown again at 1024
        {1023, 1024},
        {0xFFFF'FF00, 0},    // the counter wraps to 0 at the blink
        {0xFFFF'FFFF, 0},
    };
    for (const Case& c : cases) {
        EntryRig rig;
        rig.ticks = c.start;
        std::vector<bool> shown_at_waits;
        rig.on_wait = [&] { shown_at_waits.push_back(bar_shown(rig.page(), 1)); };
        // Enter 100 ms after the first blink.
        rig.pause_ms(c.first_blink - c.start + 100 - key_gap_ms).type("\r");
        rig.enter_text();
        ASSERT_EQ(rig.waits.size(), 2u) << c.start;
        EXPECT_EQ(rig.waits[0].at, c.start);
        EXPECT_EQ(rig.waits[0].deadline, c.first_blink) << c.start;
        EXPECT_EQ(rig.waits[0].ended, c.first_blink) << c.start;
        EXPECT_EQ(rig.waits[1].at, c.first_blink) << c.start;
        EXPECT_EQ(rig.waits[1].deadline, c.first_blink + blink_ms) << c.start;
        EXPECT_EQ(rig.waits[1].ended, c.first_blink + 100) << c.start << ": the key ends the wait";
        EXPECT_EQ(shown_at_waits[0], (c.start & blink_ms) == 0) << c.start;
        EXPECT_NE(shown_at_waits[1], shown_at_waits[0]) << c.start << ": the cursor did not change at the blink";
    }
}

// Slow and quick typists, keys within one blink and across blinks: each key
// ends the wait it comes in, and reaches the field in order.
TEST(LineEntry, KeysTypedDuringAWaitEndItAndReachTheFieldInOrder)
{
    for (const std::uint32_t gap : {1u, 10u, 300u, 700u}) {
        EntryRig rig;
        rig.prompt("Seed? ");
        const Screen before = rig.page();
        rig.type("31415\r", gap);
        EXPECT_EQ(rig.enter_integer(), 31415) << gap;
        EXPECT_TRUE(same_page(typed_onto(before, "31415"), rig.page())) << gap;
        std::vector<std::uint32_t> ended_early;
        std::vector<std::uint32_t> key_times;
        for (const EntryWait& wait : rig.waits) {
            if (wait.ended != wait.deadline) ended_early.push_back(wait.ended);
        }
        for (std::uint32_t key = 1; key <= 6; ++key) key_times.push_back(100 + key * gap);
        EXPECT_EQ(ended_early, key_times) << gap;
    }
}

// Keys that come faster than the entry wakes wait in the queue (15 at most)
// and are all taken, in order, without a sleep between them.
TEST(LineEntry, KeysQueuedTogetherAreAllTakenWithoutWaiting)
{
    EntryRig rig;
    rig.prompt("File? ");
    const Screen before = rig.page();
    rig.type_at_once("abcdefghijklmno").type_at_once("p\tq").type("\r");
    const std::string typed = "abcdefghijklmnop" + std::string(8, ' ') + "q";
    EXPECT_EQ(rig.enter_text(), typed);
    EXPECT_TRUE(same_page(typed_onto(before, typed), rig.page()));
    // The bursts at 110 and 120 and the Enter at 130: no wait went on while
    // keys were queued, or the clock would have run on to the blink at 512.
    EXPECT_EQ(rig.ticks, 130u);
    for (const EntryWait& wait : rig.waits) EXPECT_EQ(wait.deadline, 512u);
}

TEST(LineEntry, PresentationIsAutomaticDuringTheEntryAndHandedBackAfter)
{
    for (int before : {0, 1}) {
        EntryRig rig;
        rig.runtime.presentation.auto_present.store(before);
        rig.type("7\r");
        EXPECT_EQ(rig.enter_integer(), 7);
        ASSERT_FALSE(rig.auto_present_while_waiting.empty());
        for (int value : rig.auto_present_while_waiting) EXPECT_EQ(value, 1) << "before: " << before;
        EXPECT_EQ(rig.saw_hand_over, before == 0);
        EXPECT_EQ(rig.runtime.presentation.auto_present.load(), before);
    }
}

TEST(LineEntry, KeysTypedAheadComeFirstAndFollowTheEntryRules)
{
    EntryRig rig;
    rig.runtime.typed_ahead = "4x2\r7";  // the x is taken back, as when typed
    rig.type("9\r");
    EXPECT_EQ(rig.enter_integer(), 42);
    EXPECT_EQ(rig.runtime.typed_ahead, "7") << "an entry takes keys up to its Enter";
    EXPECT_EQ(rig.script.size(), 2u) << "no key of the keyboard was read";
    EXPECT_TRUE(same_page(typed_onto(make_page(640, 240, mode_graphics, nullptr), "42"), rig.page()));
}

// What a text entry stores when `keys` and Enter are typed ahead.
Text stored_when_typed_ahead(const Text& keys)
{
    EntryRig rig;
    rig.runtime.typed_ahead = keys + "\r";
    return rig.enter_text();
}

// Every byte between two letters, and the texts at the edges of quoting and
// of the length: the promised keys store the text exactly, and a text with
// no keys is stored as something else whether typed plainly or quoted.
TEST(LineEntry, TheKeysForATextStoreExactlyThatText)
{
    std::vector<Text> texts;
    for (int byte = 0; byte < 256; ++byte) texts.push_back(Text("a") + static_cast<char>(byte) + "b");
    const Text x254(254, 'x');
    for (const Text& edge : {Text("\"a"), Text("a,\"b"), Text("\"a,b\""), Text(",\""), x254.substr(2) + ",",
                             x254.substr(1) + ",", x254 + ",", x254 + "x,", x254 + "x", x254 + "xx"}) {
        texts.push_back(edge);
    }
    for (const Text& text : texts) {
        const TextKeys typed = entry_keys_for_text(text);
        if (typed.typing == TextTyping::fits) {
            EXPECT_EQ(stored_when_typed_ahead(typed.keys), text) << "'" << text << "'";
        } else {
            EXPECT_NE(stored_when_typed_ahead(text), text) << "'" << text << "'";
            EXPECT_NE(stored_when_typed_ahead("\"" + text + "\""), text) << "'" << text << "'";
        }
    }
}

TEST(LineEntry, EveryChangeIsHandedToTheMainThreadBeforeTheNextWait)
{
    EntryRig rig;
    rig.runtime.presentation.auto_present.store(0);
    FrameCopy shown;
    std::uint64_t taken = 0;
    int waits = 0;
    int differing = 0;
    rig.on_wait = [&] {
        presentation_take(rig.runtime.presentation, shown, taken);
        ++waits;
        if (shown.pixels != rig.page().pixels) ++differing;
    };
    // Long enough for the cursor to blink on and off.
    rig.type("12").pause_ms(1200).type("\b3\r");
    EXPECT_EQ(rig.enter_integer(), 13);
    EXPECT_EQ(waits, 7) << "one before each of the five keys, one at each of the two blinks between";
    EXPECT_EQ(differing, 0) << "the main thread saw an old frame while the entry waited";
}

// Typed-ahead keys leave no wait in which to hand a frame over: the page as
// the entry found it must go over before the main thread presents by itself
// again, or it would show the last frame it took, from before the hand-over.
TEST(LineEntry, AnEntryAfterTheHandOverHandsTheLivePageOverBeforeTheMainThreadPresents)
{
    EntryRig rig;
    PresentationShare& share = rig.runtime.presentation;
    presentation_offer(share, make_page(640, 240, mode_graphics, nullptr));  // blank, taken long ago
    FrameCopy shown;
    std::uint64_t taken = 0;
    presentation_take(share, shown, taken);
    share.auto_present.store(0);
    rig.page().at(10, 10) = 14;  // drawn and presented by the application since
    const Screen live = rig.page();
    rig.runtime.typed_ahead = "7\r";
    bool checked = false;
    rig.runtime.hooks.present = [&] {
        ASSERT_TRUE(presentation_take(share, shown, taken)) << "nothing was handed over for the entry";
        EXPECT_EQ(shown.pixels, live.pixels);
        checked = true;
    };
    EXPECT_EQ(rig.enter_integer(), 7);
    EXPECT_TRUE(checked);
}

TEST(LineEntry, ClosingTheWindowDuringTheWaitReturnsAtOnce)
{
    EntryRig rig;
    rig.runtime.presentation.auto_present.store(0);
    screen_locate(rig.page(), 4, 7);
    const Screen before = rig.page();
    rig.type("12").pause_ms(600).close_window().type("3\r");
    std::int16_t value = 99;
    const InputTarget targets[] = {&value};
    rig.enter(targets, true);
    ASSERT_FALSE(rig.waits.empty());
    EXPECT_EQ(rig.waits.back().ended, 720u);  // the stop, before the blink at 1024, ended the wait
    EXPECT_EQ(rig.waits.back().deadline, 1024u);
    EXPECT_EQ(value, 12);                     // as the last valid entry left it
    EXPECT_EQ(rig.script.size(), 2u);         // nothing read after the stop
    EXPECT_FALSE(rig.saw_hand_over);          // no finish: no hand-over, no line end
    EXPECT_TRUE(same_page(typed_onto(before, "12"), rig.page()));  // and no cursor left behind
}

TEST(LineEntry, DoesNothingWhileAnErrorIsPending)
{
    EntryRig rig;
    raise_error(rig.runtime.errors, error_code::file_not_found);
    rig.runtime.presentation.auto_present.store(0);
    rig.type("1\r");
    EXPECT_EQ(rig.enter_text(), "untouched");
    EXPECT_EQ(rig.script.size(), 2u);
    EXPECT_EQ(rig.runtime.presentation.auto_present.load(), 0);
}

// Copying it fails once its countdown has run out: a page holding it as its
// bell cannot be copied, just as when the pixel memory cannot be had.
struct FailingCopy {
    std::shared_ptr<int> copies_left;
    explicit FailingCopy(int copies) : copies_left(std::make_shared<int>(copies)) {}
    FailingCopy(FailingCopy&&) = default;
    FailingCopy(const FailingCopy& other) : copies_left(other.copies_left)
    {
        if ((*copies_left)-- <= 0) throw std::bad_alloc();
    }
    FailingCopy& operator=(const FailingCopy&) = delete;
    void operator()() const {}
};

TEST(LineEntry, APageSnapshotThatCannotBeMadeIsCritical)
{
    struct Case {
        int copies_that_succeed;
        const char* caption;
    };
    const Case cases[] = {{0, "Critical Error #16"}, {1, "Critical Error #17"}};
    for (const Case& c : cases) {
        EntryRig rig;
        rig.runtime.presentation.auto_present.store(0);
        rig.page().bell = FailingCopy(c.copies_that_succeed);
        rig.type("1\r");
        EXPECT_EQ(rig.enter_text(), "untouched") << c.caption;
        ASSERT_EQ(rig.criticals.size(), 1u) << c.caption;
        EXPECT_EQ(rig.criticals[0].text, "Out of memory");
        EXPECT_EQ(rig.criticals[0].caption, c.caption);
        EXPECT_EQ(rig.script.size(), 2u) << c.caption;
        EXPECT_EQ(rig.runtime.presentation.auto_present.load(), 0) << c.caption;
    }
}

}  // namespace
