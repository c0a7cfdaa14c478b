// keyboard_input driven by scripted keys and a fake clock: what the targets
// receive, what the page shows, the blinking cursor, the hand-over and stops.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <new>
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

// One thing the user does while the entry waits: press a key, wait a number
// of polls, or close the window.
struct Step {
    enum Kind { key, pause, close } kind = key;
    std::uint8_t character = 0;
    std::uint8_t scan_code = 0;
    int polls = 0;
};

// A runtime with a 640x240 page, a tick counter that only the sleeps move,
// and a user who presses the next scripted key during each 10 ms poll. The
// 1 ms sleeps of the presentation hand-over play the main thread's part.
struct EntryRig {
    Runtime runtime;
    std::uint32_t ticks = 100;
    std::deque<Step> script;
    int pause_left = 0;
    int idle_polls = 0;
    bool gave_up = false;  // the script ran out without Enter
    bool saw_hand_over = false;
    std::vector<int> auto_present_while_waiting;
    std::function<void()> on_poll;  // looks at the page during the wait
    int bells = 0;
    std::vector<CriticalErrorText> criticals;

    EntryRig()
    {
        runtime.page = std::make_unique<Screen>(make_page(640, 240, mode_graphics, &runtime.errors));
        runtime.page->bell = [this] { ++bells; };
        runtime.errors.on_critical = [this](const CriticalErrorText& error) { criticals.push_back(error); };
        runtime.hooks.ticks = [this] { return ticks; };
        runtime.hooks.sleep = [this](std::uint32_t ms) {
            if (ms == 10) poll();
            ticks += ms;
        };
        // The presentation that hands presentation back to the application.
        runtime.hooks.present = [this] { saw_hand_over = true; };
    }

    void poll()
    {
        auto_present_while_waiting.push_back(runtime.presentation.auto_present.load());
        if (on_poll) on_poll();
        if (pause_left > 0) {
            --pause_left;
            return;
        }
        if (script.empty()) {
            if (++idle_polls > 1000) {
                gave_up = true;
                runtime.lifecycle.stop_requested.store(true);
            }
            return;
        }
        const Step step = script.front();
        script.pop_front();
        switch (step.kind) {
        case Step::key: key_queue_put(runtime.keys, step.character, step.scan_code); break;
        case Step::pause: pause_left = step.polls - 1; break;
        case Step::close: runtime.lifecycle.stop_requested.store(true); break;
        }
    }

    EntryRig& type(std::string_view text)
    {
        for (char c : text) script.push_back(Step{Step::key, static_cast<std::uint8_t>(c), 0, 0});
        return *this;
    }
    EntryRig& press_extended(std::uint8_t scan_code)
    {
        script.push_back(Step{Step::key, 0, scan_code, 0});
        return *this;
    }
    EntryRig& wait_polls(int polls)
    {
        script.push_back(Step{Step::pause, 0, 0, polls});
        return *this;
    }
    EntryRig& close_window()
    {
        script.push_back(Step{Step::close, 0, 0, 0});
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
    rig.on_poll = [&] {
        // The cursor was updated at the current tick, just before the sleep.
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
    rig.wait_polls(250).type("\r");  // 2.5 s: both phases, several times
    rig.enter_text();
    EXPECT_EQ(first_fault, "");
    EXPECT_GT(shown, 100);
    EXPECT_GT(hidden, 100);
    // Enter hides the cursor whatever its phase.
    EXPECT_TRUE(same_page(before, page));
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
    int polls = 0;
    int differing = 0;
    rig.on_poll = [&] {
        presentation_take(rig.runtime.presentation, shown, taken);
        ++polls;
        if (shown.pixels != rig.page().pixels) ++differing;
    };
    // Long enough for the cursor to blink on and off.
    rig.type("12").wait_polls(120).type("\b3\r");
    EXPECT_EQ(rig.enter_integer(), 13);
    EXPECT_GT(polls, 120);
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
    rig.type("12").wait_polls(60).close_window().type("3\r");
    std::int16_t value = 99;
    const InputTarget targets[] = {&value};
    rig.enter(targets, true);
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
