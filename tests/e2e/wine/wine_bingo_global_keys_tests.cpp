// bingo.exe under Wine with its global keys switched on at the title screen: keys held or tapped
// while another Wine window has the focus move the card's cursor and mark its cells, as physical
// keys whatever Num Lock and Shift say, and --global-keys puts other keys in their place; a key
// held when the session is locked or a keyboard unplugged is let go, as its release never
// comes. (Wine sees keys only while one of its windows has the focus.)

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "bingo_play.h"
#include "card_view.h"
#include "dealt_card.h"
#include "screen_reader.h"
#include "wine_bingo.h"
#include "wine_poke.h"
#include "x_keyboard.h"

namespace {

using namespace std::chrono_literals;

const std::string status_on = "Global keys ON               Press <SPACE> to start!";
constexpr int unmarked_colour = 29;

// Releases a held key even when an assertion leaves the test early, so the
// X server's keyboard is clean for the next test.
struct HeldKey {
    std::string name;
    explicit HeldKey(std::string key) : name(std::move(key)) { key_hold(name); }
    ~HeldKey() { key_release(name); }
};

// The cell one move away on the card, which wraps at its edges: the arrows
// across the rows run on into the next or previous row, and the first cell
// follows the last; up and down stay in their column.
using Step = int (*)(int cell);
int cell_below(int cell) { return cell > 20 ? cell - 20 : cell + 5; }
int cell_above(int cell) { return cell <= 5 ? cell + 20 : cell - 5; }
int cell_after(int cell) { return cell % 25 + 1; }
int cell_before(int cell) { return cell == 1 ? 25 : cell - 1; }

struct HeldMove {
    const char* key;
    Step step;
};

struct HeldMark {
    const char* key;
    int first;  // the mark's colour numbers
    int last;
};

const HeldMove moves[] = {
    {"Down", cell_below},
    {"Right", cell_after},
    {"Up", cell_above},
    {"Left", cell_before},
};

// Keypad 3 is the Space mark, the keypad's decimal point the Enter mark,
// whose colours take in the unmarked one.
const HeldMark marks[] = {
    {"KP_3", 65, 76},
    {"KP_Decimal", 20, 31},
};

TEST(WineBingoGlobalKeys, HeldKeysActWhileAnotherWineWindowHasTheFocus)
{
    const DealtCard card = card_dealt_from(windows_sample_list("platformer.txt"), 321);
    RunningProgram program = bingo_exe_launch({windows_list_argument("platformer.txt"), "321"});
    wait_for_title_screen(program);
    press_keys(program, {"Return"});
    EXPECT_TRUE(wait_for_screen(program, [](const Image& screen) {
        return trim_right(image_read_row(screen, 30)) == status_on;
    })) << "row 30 shows \"" << program_read_row(program, 30) << "\"";
    start_play(program);

    window_focus(parked_notepad().window);
    int cell = 13;
    for (const HeldMove& move : moves) {
        SCOPED_TRACE(move.key);
        const std::string described = description_line(program_screenshot(program));
        {
            // The description follows the selection at once; the frame takes
            // some passes to slide there, by when a key still held has moved
            // the selection on. A held key acts every 10 passes.
            HeldKey held(move.key);
            const auto moved = wait_for_screen(
                program, [&](const Image& screen) { return description_line(screen) != described; });
            ASSERT_TRUE(moved) << "held while Notepad had the focus, but the selection stayed on cell " << cell;
        }
        const auto rested = wait_for_screen(program, [](const Image& screen) { return frame_cell(screen).has_value(); });
        ASSERT_TRUE(rested) << "the frame never came to rest";
        const int now = *frame_cell(*rested);
        const int one_move = move.step(cell);
        EXPECT_TRUE(now == one_move || now == move.step(one_move)) << "from cell " << cell << " to " << now;
        EXPECT_EQ(description_line(*rested), card.cells[now - 1].description);
        cell = now;
    }
    const int readable = static_cast<int>(card_texts_as_shown(card, cell)[cell - 1].size());
    for (const HeldMark& mark : marks) {
        SCOPED_TRACE(mark.key);
        HeldKey held(mark.key);
        const auto marked = wait_for_screen(program, [&](const Image& screen) {
            const auto ink = cell_ink(screen, cell, readable);
            const auto colour = ink.size() == 1 ? palette_index_in(*ink.begin(), mark.first, mark.last) : std::nullopt;
            return colour && *colour != unmarked_colour;
        });
        EXPECT_TRUE(marked) << "cell " << cell << " never showed the mark's colours";
    }
    EXPECT_EQ(program_close(program, wine_exit_timeout), 0);
}

enum class Mark { none, space, enter, unreadable };

// The card of platformer.txt, seed 321, global keys on, Notepad focused.
struct WineGlobalKeysCard {
    DealtCard card = card_dealt_from(windows_sample_list("platformer.txt"), 321);
    RunningProgram program;
    int readable = static_cast<int>(card_texts_as_shown(card, 13)[12].size());

    explicit WineGlobalKeysCard(std::vector<std::string> arguments = {})
    {
        arguments.push_back(windows_list_argument("platformer.txt"));
        arguments.push_back("321");
        program = bingo_exe_launch(arguments);
        wait_for_title_screen(program);
        press_keys(program, {"Return"});
        const bool on = wait_for_screen(program, [](const Image& screen) {
                            return trim_right(image_read_row(screen, 30)) == status_on;
                        }).has_value();
        if (!on) throw std::runtime_error("global keys did not switch on");
        start_play(program);
        window_focus(parked_notepad().window);
    }

    Mark mark_on(const Image& screen) const
    {
        const auto ink = cell_ink(screen, 13, readable);
        if (ink.size() != 1) return Mark::unreadable;
        if (palette_index_in(*ink.begin(), 65, 76)) return Mark::space;
        const auto colour = palette_index_in(*ink.begin(), 20, 31);
        if (!colour) return Mark::unreadable;
        return *colour == unmarked_colour ? Mark::none : Mark::enter;
    }

    bool shows_mark(Mark mark) const
    {
        return wait_for_screen(program, [&](const Image& screen) { return mark_on(screen) == mark; }, 2s).has_value();
    }
};

TEST(WineBingoGlobalKeys, KeypadThreeAndPointMarkWhateverNumLockAndShiftSay)
{
    const NumLockAfterwards restore{num_lock_on()};
    WineGlobalKeysCard card;
    struct Condition {
        const char* name;
        bool num_lock;
        std::vector<std::string> modifiers;
    };
    const Condition conditions[] = {
        {"Num Lock on", true, {}},
        {"Num Lock off", false, {}},
        {"Num Lock on, Shift held", true, {"Shift_L"}},
    };
    for (const Condition& condition : conditions) {
        SCOPED_TRACE(condition.name);
        set_num_lock(condition.num_lock);
        tap(keycode_of("KP_3"), "0.03", condition.modifiers);
        EXPECT_TRUE(card.shows_mark(Mark::space)) << "keypad 3 did not give the Space mark";
        tap(keycode_of("KP_Decimal"), "0.03", condition.modifiers);
        EXPECT_TRUE(card.shows_mark(Mark::enter)) << "the keypad's point did not give the Enter mark";
    }
    // With Num Lock off, keypad 4 is Windows' Left arrow by its virtual key,
    // but not the arrow key: the cursor stays.
    set_num_lock(false);
    tap(keycode_of("KP_4"));
    // The keys are heard in turn: once the Right arrow after it has moved the
    // frame from the centre to cell 14, keypad 4 has been heard, and has moved
    // nothing (as the Left arrow, the frame would be back on the centre).
    tap(keycode_of("Right"));
    const std::optional<Image> after = wait_for_frame_at(card.program, 14);
    ASSERT_TRUE(after) << "keypad 4 moved the cursor, or Right did not: "
                       << frame_report(program_screenshot(card.program), 14);
    EXPECT_EQ(description_line(*after), card.card.cells[13].description);
    EXPECT_EQ(program_close(card.program, wine_exit_timeout), 0);
}

TEST(WineBingoGlobalKeys, EveryFiveMillisecondTapMarks)
{
    WineGlobalKeysCard card;
    constexpr int taps = 20;
    int seen = 0;
    Mark expected = Mark::none;
    for (int i = 0; i < taps; ++i) {
        tap(keycode_of("KP_3"), "0.005");
        expected = expected == Mark::space ? Mark::none : Mark::space;
        if (card.shows_mark(expected)) {
            ++seen;
        } else {
            expected = card.mark_on(program_screenshot(card.program));
        }
    }
    std::cout << "taps of 5 ms seen under Wine: " << seen << " of " << taps << "\n";
    EXPECT_EQ(seen, taps);
    EXPECT_EQ(program_close(card.program, wine_exit_timeout), 0);
}

TEST(WineBingoGlobalKeys, ChosenKeysActAndTheDefaultKeysThenDoNot)
{
    WineGlobalKeysCard card({"--global-keys", "space=f9,enter=F10,left=a"});
    tap(keycode_of("KP_3"));
    tap(keycode_of("Left"));
    // The keys are heard in turn: once the Right arrow, which keeps its key,
    // has moved the frame from the centre to cell 14, the two before it have
    // been heard (the Left arrow would have sent it back to the centre).
    tap(keycode_of("Right"));
    const std::optional<Image> untouched = wait_for_frame_at(card.program, 14);
    ASSERT_TRUE(untouched) << "the Left arrow still moves, or Right does not: "
                           << frame_report(program_screenshot(card.program), 14);
    EXPECT_EQ(card.mark_on(*untouched), Mark::none) << "keypad 3 still marks";
    tap(keycode_of("a"));
    EXPECT_TRUE(wait_for_frame_at(card.program, 13)) << "A did not move the cursor left";
    tap(keycode_of("F9"));
    EXPECT_TRUE(card.shows_mark(Mark::space)) << "F9 did not give the Space mark";
    tap(keycode_of("F10"));
    EXPECT_TRUE(card.shows_mark(Mark::enter)) << "F10 did not give the Enter mark";
    EXPECT_EQ(program_close(card.program, wine_exit_timeout), 0);
}

// What a held global key changes on the card: the selected cell's
// description (none before the first move) and the centre cell's mark. Nothing while a screenshot finds
// either unreadable (the frame crossing the cell, a picture half drawn), so
// that only a reading of what the card shows counts as a change.
struct CardReading {
    std::string description;
    Mark mark;
    bool operator==(const CardReading&) const = default;
};

std::optional<CardReading> read_card(const WineGlobalKeysCard& card, const Image& screen)
{
    const Mark mark = card.mark_on(screen);
    std::string description = description_line(screen);
    // Until the cursor first moves, the line is empty.
    const bool known = description.empty() || std::ranges::any_of(card.card.cells, [&](const CardCell& cell) {
                           return cell.description == description;
                       });
    if (mark == Mark::unreadable || !known) return std::nullopt;
    return CardReading{std::move(description), mark};
}

// A key held as Windows moves the keyboard away (the locked screen, an
// unplugged keyboard) is released where raw input does not see it. The held
// key here is an X key held down with the server's key repeat off, so that,
// as on that PC, nothing more is heard of it after the message: the card must
// let it go, the cursor stop and the mark stay, until a new press.
TEST(WineBingoGlobalKeys, AKeyHeldWhenTheSessionIsLockedOrAKeyboardUnpluggedIsLetGo)
{
    const KeyRepeatOffMeanwhile no_repeat;
    WineGlobalKeysCard card;
    struct Case {
        const char* what;
        const char* key;
        unsigned message;
        unsigned wparam;
    };
    // The mark first, while the cursor is on the centre cell that mark_on reads.
    const Case cases[] = {
        {"the session locked, keypad 3 held", "KP_3", wm_wtssession_change, wts_session_lock},
        {"the session unlocked, the Down arrow held", "Down", wm_wtssession_change, wts_session_unlock},
        {"a keyboard unplugged, the Right arrow held", "Right", wm_input_device_change, gidc_removal},
    };
    const auto reading_other_than = [&](const CardReading& reading) {
        return [&card, reading](const Image& screen) {
            const auto now = read_card(card, screen);
            return now && *now != reading;
        };
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before =
            wait_for_screen(card.program, [&](const Image& screen) { return read_card(card, screen).has_value(); });
        ASSERT_TRUE(before) << "the card cannot be read";
        HeldKey held(c.key);
        ASSERT_TRUE(wait_for_screen(card.program, reading_other_than(*read_card(card, *before))))
            << "the held key did nothing";
        wine_poke({"send", std::to_string(c.message), std::to_string(c.wparam), "0"});
        // A held key acts every 10 passes, a sixth of a second: in a second
        // it would act some five times. One change may still show, of a
        // delivery the card made just before the message.
        std::optional<CardReading> last;
        int changes = -1;
        wait_for_screen(card.program, [&](const Image& screen) {
            const auto now = read_card(card, screen);
            if (now && now != last) {
                ++changes;
                last = now;
            }
            return false;
        }, 1s);
        EXPECT_GE(changes, 0) << "the card could not be read after the message";
        EXPECT_LE(changes, 1) << "the key still acted after the message";
    }
    // Let go is not gone: the next press counts.
    const auto rested =
        wait_for_screen(card.program, [](const Image& screen) { return frame_cell(screen).has_value(); });
    ASSERT_TRUE(rested) << "the frame never came to rest";
    const int cell = *frame_cell(*rested);
    tap(keycode_of("Down"));
    EXPECT_TRUE(wait_for_frame_at(card.program, cell > 20 ? cell - 20 : cell + 5)) << "a new press after the let-go";
    EXPECT_EQ(program_close(card.program, wine_exit_timeout), 0);
}

}  // namespace
