// Global keys: Enter on the title screen switches them in the status line; on the card, keys held
// or tapped while another window has the focus move the cursor and mark, as physical keys whatever
// Num Lock and Shift say, and Escape does nothing; --global-keys puts other keys in their place or
// is refused; without XInput 2 the keys still act.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <thread>

#include "bingo_play.h"
#include "card_view.h"
#include "dealt_card.h"
#include "process.h"
#include "screen_reader.h"
#include "x_keyboard.h"

namespace {

using namespace std::chrono_literals;

const std::string status_on = "Global keys ON               Press <SPACE> to start!";
const std::string status_off = "Global keys OFF              Press <SPACE> to start!";

// Releases a held key even when an assertion leaves the test early, so the
// X server's keyboard is clean for the next test.
struct HeldKey {
    std::string name;
    explicit HeldKey(std::string key) : name(std::move(key)) { key_hold(name); }
    ~HeldKey() { key_release(name); }
};

bool status_reads(const Image& screen, const std::string& status)
{
    return trim_right(image_read_row(screen, 30)) == status;
}

void expect_status_after_enter(const RunningProgram& program, const std::string& status)
{
    press_keys(program, {"Return"});
    EXPECT_TRUE(wait_for_screen(program, [&](const Image& screen) { return status_reads(screen, status); }))
        << "row 30 shows \"" << program_read_row(program, 30) << "\"";
}

// Another program's window with the keyboard focus.
struct OtherWindow {
    Process process = process_start("xlogo", {"-geometry", "100x100+800+600"}, program_environment());
    WindowId window = window_find_by_class("^XLogo$");
    OtherWindow() { window_focus(window); }
};

TEST(BingoGlobalKeys, HeldKeysActWhileAnotherWindowHasTheFocus)
{
    const DealtCard card = card_dealt_from(sample_list_path("platformer.txt"), 321);
    RunningProgram program = bingo_launch();
    answer_prompts(program, "lists/platformer.txt", "321");
    const Image title = wait_for_title_screen(program);
    EXPECT_TRUE(status_reads(title, status_off));
    expect_status_after_enter(program, status_on);
    expect_status_after_enter(program, status_off);
    expect_status_after_enter(program, status_on);
    start_play(program);

    OtherWindow other;
    std::optional<Image> moved;
    {
        HeldKey down("Down");
        // A held key acts every 10 passes; one move is enough to see.
        moved = wait_for_screen(program, [](const Image& screen) { return !description_line(screen).empty(); });
    }
    ASSERT_TRUE(moved) << "Down held while xlogo had the focus, but the selection never changed";
    const auto rested = wait_for_screen(program, [](const Image& screen) { return frame_cell(screen).has_value(); });
    ASSERT_TRUE(rested) << "the frame never came to rest";
    const int cell = *frame_cell(*rested);
    EXPECT_NE(cell, 13);
    EXPECT_EQ((cell - 1) % 5, 2) << "Down keeps the column; the frame rests on cell " << cell;
    EXPECT_EQ(description_line(*rested), card.cells[cell - 1].description);
    // A key taken for still held would act every 10 passes; nothing shows
    // that passes went by but their moves: a fixed wait of several.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(frame_cell(program_screenshot(program)), cell) << "the cursor went on moving after the release";

    // Keypad 3 is the Space mark: the selected cell's text turns to its colours.
    {
        HeldKey keypad_3("KP_3");
        const auto marked = wait_for_screen(program, [&](const Image& screen) {
            const int readable = std::min<int>(14, static_cast<int>(card.cells[cell - 1].text.size()));
            const auto ink = cell_ink(screen, cell, readable);
            return ink.size() == 1 && palette_index_in(*ink.begin(), 65, 76).has_value();
        });
        EXPECT_TRUE(marked) << "keypad 3 held, but cell " << cell << " never showed the Space mark's colours";
    }

    // The key queue is not read while global keys are on, so Escape sent to
    // the card's own window leaves the program running.
    press_keys(program, {"Escape"});
    // An end would come within a pass; nothing shows that the pass went by:
    // a fixed wait.
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(process_running(program.process)) << "Escape ended the program with global keys on";
    EXPECT_EQ(program_close(program), 0);
}

// What the card shows on a cell's text: which mark, by its colours.
enum class Mark { none, space, enter, unreadable };

Mark mark_on(const Image& screen, const DealtCard& card, int cell)
{
    const int readable = std::min<int>(14, static_cast<int>(card.cells[cell - 1].text.size()));
    const auto ink = cell_ink(screen, cell, readable);
    if (ink.size() != 1) return Mark::unreadable;
    if (palette_index_in(*ink.begin(), 65, 76)) return Mark::space;
    const auto colour = palette_index_in(*ink.begin(), 20, 31);
    if (!colour) return Mark::unreadable;
    return *colour == 29 ? Mark::none : Mark::enter;  // 29: the unmarked colour, within the Enter mark's
}

// The card of platformer.txt, seed 321, with global keys switched on and
// another window holding the focus.
struct GlobalKeysCard {
    DealtCard card = card_dealt_from(sample_list_path("platformer.txt"), 321);
    RunningProgram program;
    std::unique_ptr<OtherWindow> other;

    explicit GlobalKeysCard(std::vector<std::string> arguments = {}, const Environment& extra = {})
    {
        arguments.push_back(sample_list_path("platformer.txt").string());
        arguments.push_back("321");
        program = bingo_launch(arguments, extra);
        wait_for_title_screen(program);
        expect_status_after_enter(program, status_on);
        start_play(program);
        other = std::make_unique<OtherWindow>();
    }

    Mark centre_mark() { return mark_on(program_screenshot(program), card, 13); }

    bool shows_mark(Mark mark)
    {
        return wait_for_screen(program, [&](const Image& screen) { return mark_on(screen, card, 13) == mark; },
                               std::chrono::seconds(2))
            .has_value();
    }
};

TEST(BingoGlobalKeys, KeypadThreeAndPointMarkWhateverNumLockAndShiftSay)
{
    const NumLockAfterwards restore{num_lock_on()};
    GlobalKeysCard card;
    const std::string keypad_3 = keycode_of("KP_3");
    const std::string keypad_point = keycode_of("KP_Decimal");
    struct Condition {
        const char* name;
        bool num_lock;
        std::vector<std::string> modifiers;
    };
    const Condition conditions[] = {
        {"Num Lock on", true, {}},
        {"Num Lock off", false, {}},
        {"Num Lock on, Shift held", true, {"Shift_L"}},
        {"Num Lock off, Shift held", false, {"Shift_L"}},
    };
    ASSERT_EQ(card.centre_mark(), Mark::none);
    for (const Condition& condition : conditions) {
        SCOPED_TRACE(condition.name);
        set_num_lock(condition.num_lock);
        tap(keypad_3, "0.03", condition.modifiers);
        EXPECT_TRUE(card.shows_mark(Mark::space)) << "keypad 3 did not give the Space mark";
        tap(keypad_point, "0.03", condition.modifiers);
        EXPECT_TRUE(card.shows_mark(Mark::enter)) << "the keypad's point did not give the Enter mark";
    }
    EXPECT_EQ(program_close(card.program), 0);
}

TEST(BingoGlobalKeys, KeypadFourWithNumLockOffIsNoArrow)
{
    const NumLockAfterwards restore{num_lock_on()};
    set_num_lock(false);
    GlobalKeysCard card;
    for (int i = 0; i < 3; ++i) tap(keycode_of("KP_4"));
    // The keys are heard in turn: once the Right arrow after them has moved
    // the frame from the centre to cell 14, keypad 4 has been heard, and has
    // moved nothing (as the Left arrow, the frame would come to cell 11).
    tap(keycode_of("Right"));
    const std::optional<Image> after = wait_for_frame_at(card.program, 14);
    ASSERT_TRUE(after) << "keypad 4 moved the cursor, or Right did not: "
                       << frame_report(program_screenshot(card.program), 14);
    EXPECT_EQ(description_line(*after), card.card.cells[13].description);
    // The Left arrow itself does move: the card was listening.
    tap(keycode_of("Left"));
    EXPECT_TRUE(wait_for_frame_at(card.program, 13)) << "Left did not move the cursor";
    EXPECT_EQ(program_close(card.program), 0);
}

TEST(BingoGlobalKeys, EveryFiveMillisecondTapMarks)
{
    GlobalKeysCard card;
    const std::string keypad_3 = keycode_of("KP_3");
    constexpr int taps = 20;
    int seen = 0;
    Mark expected = Mark::none;
    for (int i = 0; i < taps; ++i) {
        tap(keypad_3, "0.005");
        expected = expected == Mark::space ? Mark::none : Mark::space;
        if (card.shows_mark(expected)) {
            ++seen;
        } else {
            expected = card.centre_mark();  // go on from what the card shows
        }
    }
    std::cout << "taps of 5 ms seen: " << seen << " of " << taps << "\n";
    EXPECT_EQ(seen, taps);
    EXPECT_EQ(program_close(card.program), 0);
}

TEST(BingoGlobalKeys, ChosenKeysActAndTheDefaultKeysThenDoNot)
{
    GlobalKeysCard card({"--global-keys", "space=F9,enter=f10,left=a"});
    tap(keycode_of("KP_3"));
    tap(keycode_of("Left"));
    // The keys are heard in turn: once the Right arrow, which keeps its key,
    // has moved the frame from the centre to cell 14, the two before it have
    // been heard (the Left arrow would have sent it back to the centre).
    tap(keycode_of("Right"));
    const std::optional<Image> untouched = wait_for_frame_at(card.program, 14);
    ASSERT_TRUE(untouched) << "the Left arrow still moves, or Right does not: "
                           << frame_report(program_screenshot(card.program), 14);
    EXPECT_EQ(mark_on(*untouched, card.card, 13), Mark::none) << "keypad 3 still marks";
    tap(keycode_of("a"));
    EXPECT_TRUE(wait_for_frame_at(card.program, 13)) << "A did not move the cursor left";
    tap(keycode_of("F9"));
    EXPECT_TRUE(card.shows_mark(Mark::space)) << "F9 did not give the Space mark";
    tap(keycode_of("F10"));
    EXPECT_TRUE(card.shows_mark(Mark::enter)) << "F10 did not give the Enter mark";
    EXPECT_EQ(program_close(card.program), 0);
}

TEST(BingoGlobalKeys, RefusedKeyListsEndWithStatusTwoBeforeTheWindow)
{
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--global-keys", "space=nokey"}, "bingo: --global-keys: no key named 'nokey'"},
        {{"--global-keys=jump=f9"}, "bingo: --global-keys: no action 'jump'"},
        {{"--global-keys=space=f9,enter=F9"}, "bingo: --global-keys: one key for both space and enter"},
        {{"--global-keys=space=f9,space=f10"}, "bingo: --global-keys: 'space' is given twice"},
        {{"--global-keys=space"}, "bingo: --global-keys: 'space' is not ACTION=KEY"},
        {{"--global-keys"}, "bingo: --global-keys: needs a list"},
    };
    for (const auto& [arguments, line] : cases) {
        SCOPED_TRACE(arguments.back());
        const CommandResult result = command_run(bingo_program, arguments, 10s);
        EXPECT_EQ(result.exit_code, 2);
        EXPECT_TRUE(result.errors.starts_with(line)) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 2) << "the mistake, then where to look";
        EXPECT_EQ(result.output, "");
    }
    EXPECT_FALSE(window_exists("^" + bingo_caption + "$"));
}

TEST(BingoGlobalKeys, WithoutXInputTheKeysStillAct)
{
    const NumLockAfterwards restore{num_lock_on()};
    set_num_lock(false);
    GlobalKeysCard card({}, {{"LD_PRELOAD", BINGO_NO_XINPUT}});
    ASSERT_TRUE(process_maps_file(card.program.process, "no_xinput")) << "the preload did not take";
    {
        HeldKey keypad_3(keycode_of("KP_3"));
        EXPECT_TRUE(card.shows_mark(Mark::space)) << "keypad 3 held, but no Space mark";
    }
    {
        HeldKey down(keycode_of("Down"));
        EXPECT_TRUE(wait_for_screen(card.program, [](const Image& screen) { return frame_cell(screen) != 13; }))
            << "Down held, but the cursor stayed";
    }
    // The program's own lookup was refused (SDL2 links libXi itself).
    const std::string errors = process_errors(card.program.process);
    const std::string note = "no_xinput: dlopen(libXi) refused, asked from ";
    bool program_refused = false;
    for (std::size_t at = errors.find(note); at != std::string::npos; at = errors.find(note, at + 1)) {
        const std::string from = errors.substr(at + note.size(), errors.find('\n', at) - at - note.size());
        program_refused = program_refused || from.find("libSDL") == std::string::npos;
    }
    EXPECT_TRUE(program_refused) << errors;
    EXPECT_EQ(program_close(card.program), 0);
}

}  // namespace
