// Whole runs as a player plays them: the intro, the two prompts, the title
// screen with its header and switch, the card with moves and marks, the end.
#include <gtest/gtest.h>

#include <cmath>

#include "app/card_dealing.h"
#include "app/objective_loader.h"
#include "app/play_screen.h"
#include "app/title_screen.h"
#include "headless_bingo.h"
#include "values/random.h"

namespace {

// Plays complete runs of the program from a script of timed keys and compares the final state and
// the frames shown on the way. The helpers append keys to the script and return the time at which
// the next may follow, so each test builds its timeline before run_whole plays it. A frame watcher
// copies the title and card screens while the run goes on, since they are gone once it ends. The
// card expected is dealt by a second headless program from the same file and seed.
std::string list_file(int objectives)
{
    std::string content = "BDATA_V1\nGAMENAME\nTest Game\nAUTHOR\nTester\nVERSION\n1.2\nOBJECTIVES_START\n";
    for (int i = 1; i <= objectives; ++i) content += "Goal " + std::to_string(i) + ",Do thing " + std::to_string(i) + "\n";
    return content + "OBJECTIVES_END\n";
}

// Types the file name and the seed from `at` on; returns when typing ends.
std::uint32_t answer_prompts(HeadlessBingo& bingo, std::uint32_t at, const std::string& file, const std::string& seed)
{
    // The carriage return ends the answer to a prompt; the seed follows 100 ms after the file name
    // is done.
    at = type_text(bingo, at, file + "\r");
    return type_text(bingo, at + 100, seed + "\r");
}

// Queues the keys one gap apart and returns the time one gap after the last: three keys from 4000
// go out at 4000, 4100 and 4200, and 4300 comes back.
std::uint32_t press(HeadlessBingo& bingo, std::uint32_t at, std::initializer_list<Text> keys, std::uint32_t gap = 100)
{
    for (const Text& key : keys) {
        bingo.script.push_back({at, key});
        at += gap;
    }
    return at;
}

// The card the same file and seed give when dealt on their own.
std::array<CardCell, 25> expected_card(const std::filesystem::path& file, std::int16_t seed)
{
    HeadlessBingo bingo;
    open_page(bingo);
    bingo.app.objective_file_name = file.string();
    load_objectives(bingo.rt, bingo.app);
    // Seeding right before the deal makes the card depend on the file and seed alone; the list
    // must be loaded by then, as the deal draws from it.
    random_seed(bingo.rt.random, seed);
    deal_card(bingo.rt, bingo.app);
    return bingo.app.card;
}

// Holds the third title frame and the latest card frame. An empty optional means that the screen
// was not seen, or for the title that fewer than three frames were shown.
struct Seen {
    std::optional<Screen> title;
    std::optional<Screen> play;
    int title_frames = 0;
};

void watch_frames(HeadlessBingo& bingo, Seen& seen)
{
    // The callback refers to seen, which must therefore outlive the run. Testing for exactly 3
    // keeps later title frames from replacing the copy, whereas each card frame replaces the one
    // before.
    bingo.on_frame = [&seen](const Screen& frame, const BingoApp& app) {
        if (app.phase == AppPhase::TitleScreen) {
            if (++seen.title_frames == 3) seen.title = frame;
        }
        if (app.phase == AppPhase::PlayScreen) seen.play = frame;
    };
}

class WholeRun : public ::testing::Test {
protected:
    HeadlessBingo bingo;
    // Named after the running test, so that tests do not share a folder. The list file is written
    // into it and so has to be declared after it.
    std::filesystem::path dir = scratch_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path list = write_file(dir / "list.txt", list_file(40));
    Seen seen;

    void SetUp() override { watch_frames(bingo, seen); }
};

TEST_F(WholeRun, IntroPromptsTitleCardMarksAndEscape)
{
    int key_state_queries_on_card = 0;
    // The old hook is kept before it is replaced, so the counting one can pass queries on without
    // calling itself.
    const auto query = bingo.rt.hooks.get_key_state;
    bingo.rt.hooks.get_key_state = [&](VirtualKey virtual_key) {
        if (bingo.app.phase == AppPhase::PlayScreen) ++key_state_queries_on_card;
        return query(virtual_key);
    };
    // The timed intro lasts about 2.3 seconds, so typing from 4000 ms on reaches the prompt.
    std::uint32_t at = answer_prompts(bingo, 4000, list.string(), "7");
    at = press(bingo, at + 1000, {key_space});
    // The cursor starts on cell 13. The moves lead through 14, 19, 18 and 17, and the second Enter
    // on 17 takes back the mark of the first.
    press(bingo, at + 1500, {key_right, key_space, key_down, key_enter, key_left, key_left, key_enter, key_enter,
                            key_escape});
    ASSERT_TRUE(run_whole(bingo)) << "the run did not end by itself";
    EXPECT_TRUE(bingo.rt.lifecycle.program_ended.load());
    EXPECT_EQ(bingo.app.phase, AppPhase::Ended);
    EXPECT_TRUE(bingo.dialogs.empty());
    EXPECT_EQ(bingo.app.objective_file_name, list.string());
    EXPECT_EQ(bingo.app.seed, 7);

    // The card is the one the file and the seed give.
    const auto card = expected_card(list, 7);
    for (std::size_t i = 0; i < 25; ++i) EXPECT_EQ(bingo.app.card[i].text, card[i].text) << "cell " << i + 1;
    // Right and Space mark 14, Down and Enter mark 19, Left twice and Enter twice leave 17 unmarked.
    EXPECT_EQ(bingo.app.card[13].mark, MarkSpace);
    EXPECT_EQ(bingo.app.card[18].mark, MarkEnter);
    EXPECT_EQ(bingo.app.card[16].mark, MarkNone);
    EXPECT_EQ(bingo.app.selected_cell, 17);
    EXPECT_EQ(key_state_queries_on_card, 0) << "with global keys off the card never asks for the key state";

    ASSERT_TRUE(seen.title);
    EXPECT_EQ(row_text(*seen.title, 1).substr(0, 37), "Bingo for Test Game by Tester   v.1.2");
    // The header fills columns 1 to 37 and the seed starts at 65, so the 27 columns between must
    // be blank.
    EXPECT_EQ(text_at(*seen.title, 1, 38, 27), std::string(27, ' '));
    EXPECT_EQ(text_at(*seen.title, 1, 65, 10), "Seed is  7");
    EXPECT_EQ(row_text(*seen.title, 30), "Global keys OFF              Press <SPACE> to start!");

    ASSERT_TRUE(seen.play);
    for (int cell = 1; cell <= 25; ++cell) {
        // The longest text, such as "Goal 40", has 7 characters, so each one fits at its cell's
        // own place.
        const TextPlace place = cell_text_place(cell);
        const Text& text = card[static_cast<std::size_t>(cell - 1)].text;
        EXPECT_EQ(text_at(*seen.play, place.row, place.column, static_cast<int>(text.size())), text) << "cell " << cell;
    }
    // The latest card frame is compared, so row 2 describes cell 17, where the cursor stopped.
    EXPECT_EQ(row_text(*seen.play, 2), " " + card[16].description);
}

TEST_F(WholeRun, EscapeDuringTheIntroAndAtThePromptsDoesNothing)
{
    // An Escape of the intro waits in the key queue and is typed at the
    // prompt like any character, as is the second one; Backspace takes both back.
    press(bingo, 1500, {key_escape});
    std::uint32_t at = press(bingo, 4000, {key_escape, Text{"\b"}, Text{"\b"}});
    at = answer_prompts(bingo, at, list.string(), "-1");
    // Sent a second after the seed is answered, when the title screen is up; there Escape acts.
    press(bingo, at + 1000, {key_escape});
    ASSERT_TRUE(run_whole(bingo));
    EXPECT_EQ(bingo.app.objective_file_name, list.string()) << "the Escapes were typed and taken back";
    EXPECT_EQ(bingo.app.seed, -1);
    EXPECT_EQ(bingo.app.phase, AppPhase::Ended);
    ASSERT_TRUE(seen.title);
    EXPECT_EQ(text_at(*seen.title, 1, 65, 10), "Seed is -1");
    EXPECT_FALSE(seen.play) << "Escape on the title screen ends the program at once";
}

TEST_F(WholeRun, EnterOnTheTitleSwitchesGlobalKeysAndTheyDriveTheCard)
{
    std::uint32_t at = answer_prompts(bingo, 4000, list.string(), "3");
    // Three presses switch the keys on, off and on again, so they end on; q changes nothing and
    // Space opens the card.
    at = press(bingo, at + 500, {key_enter, key_enter, key_enter, Text{"q"}, key_space});
    // Global keys on: Escape and the queued keys do nothing; a held Down moves the cursor.
    press(bingo, at + 500, {key_escape, key_right});
    bingo.held = [&](VirtualKey virtual_key) {
        // 0x28 is the virtual key of Down, held for the 100 ms from at + 1000 up to but not
        // including at + 1100.
        return virtual_key == VirtualKey{0x28} && bingo.now_ms >= at + 1000 && bingo.now_ms < at + 1100;
    };
    // Escape is ignored on this card, so the run needs the close button to end.
    bingo.close_at_ms = at + 2000;
    ASSERT_TRUE(run_whole(bingo));
    EXPECT_FALSE(bingo.rt.lifecycle.program_ended.load()) << "the close button, not the program, ended it";
    EXPECT_EQ(bingo.app.global_keys_on, 1);
    EXPECT_EQ(bingo.app.phase, AppPhase::PlayScreen);
    // From 13 one row down is 18. A Right taken from the queue would have given 19, and a second
    // Down 23.
    EXPECT_EQ(bingo.app.selected_cell, 18) << "one held Down delivered once in 100 ms";
    ASSERT_TRUE(seen.title);
    // The copy is the third title frame, shown before the first Enter arrives 500 ms later.
    EXPECT_EQ(row_text(*seen.title, 30), "Global keys OFF              Press <SPACE> to start!");
}

TEST_F(WholeRun, TheStatusLineShowsTheSwitch)
{
    std::uint32_t at = answer_prompts(bingo, 4000, list.string(), "3");
    press(bingo, at + 300, {key_enter});
    // Replaces the fixture's watcher, whose third frame would come before the switch. This one
    // keeps the latest title frame with the keys on.
    bingo.on_frame = [&](const Screen& frame, const BingoApp& app) {
        if (app.phase == AppPhase::TitleScreen && app.global_keys_on == 1) seen.title = frame;
    };
    bingo.close_at_ms = at + 1500;
    ASSERT_TRUE(run_whole(bingo));
    ASSERT_TRUE(seen.title);
    EXPECT_EQ(row_text(*seen.title, 30), "Global keys ON               Press <SPACE> to start!");
}

TEST_F(WholeRun, ClosingTheWindowAtAPromptEndsTheProgram)
{
    // No carriage return follows, so the file prompt is still open when the window closes and the
    // seed stays 0.
    type_text(bingo, 4000, "half typed");
    bingo.close_at_ms = 5000;
    ASSERT_TRUE(run_whole(bingo));
    EXPECT_EQ(bingo.app.phase, AppPhase::Prompts);
    EXPECT_EQ(bingo.app.seed, 0);
}

TEST_F(WholeRun, TheIntroRunsItsTimedPhasesThenWaitsAtThePrompts)
{
    int intro_frames = 0;
    std::optional<Screen> prompt_frame;
    bingo.on_frame = [&](const Screen& frame, const BingoApp& app) {
        // Both intro phases count towards one total: 2.3 * 60 = 138 frames.
        if (app.phase == AppPhase::IntroGrow || app.phase == AppPhase::IntroFlash) ++intro_frames;
        if (app.phase == AppPhase::Prompts) prompt_frame = frame;
    };
    bingo.close_at_ms = 5000;
    ASSERT_TRUE(run_whole(bingo));
    // 2.3 seconds at 60 frames a second, give or take a step of the clock.
    EXPECT_NEAR(intro_frames, 138, 8);
    ASSERT_TRUE(prompt_frame);
    EXPECT_EQ(text_at(*prompt_frame, 10, 40, 6), "BINGO!");
    EXPECT_EQ(text_at(*prompt_frame, 12, 40, 5), " v.13");
    EXPECT_EQ(text_at(*prompt_frame, 13, 40, 8), "by Kelvo");
    EXPECT_EQ(text_at(*prompt_frame, 16, 24, 6), "File? ");
    // The bands over the white box, at its full width.
    EXPECT_EQ(prompt_frame->at(150, 51), 17);
    // The upper band goes from 17 at y 51 to 31 at y 65, and the lower one mirrors it from 161 to
    // 175. x 150 and 490 lie equally far from the middle at 320, so both sides of the box are
    // covered.
    EXPECT_EQ(prompt_frame->at(490, 65), 31);
    EXPECT_EQ(prompt_frame->at(320, 161), 31);
    EXPECT_EQ(prompt_frame->at(320, 175), 17);
    EXPECT_EQ(prompt_frame->at(320, 100), 15);
}

}  // namespace
