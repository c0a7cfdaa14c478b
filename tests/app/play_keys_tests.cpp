// The card's keys: the moves with their wrapping, the two marks switching on
// and off, keys that do nothing, and Escape ending the program.
#include <gtest/gtest.h>

#include "app/play_keys.h"
#include "headless_bingo.h"

namespace {

// The tests follow a key from its text to its effect on the card. `play_action` turns the text
// into an action, `cell_after_move` and `mark_after` work out the new cell or mark from plain
// values, and `handle_play_key` applies the result to `bingo.app` for the key in `current_key`.
// Cells are numbered 1 to 25 row by row, five to a row, while the `card` array starts at 0, so
// cell 13 is `card[12]`.
TEST(CellAfterMove, WrapsAsTheTablesSay)
{
    struct Case {
        std::int16_t from;
        PlayAction move;
        std::int16_t to;
    };
    const Case cases[] = {
        {3, PlayAction::move_up, 23},     {5, PlayAction::move_up, 25},     {13, PlayAction::move_up, 8},
        {22, PlayAction::move_down, 2},   {25, PlayAction::move_down, 5},   {13, PlayAction::move_down, 18},
        {6, PlayAction::move_left, 5},    {1, PlayAction::move_left, 25},   {13, PlayAction::move_left, 12},
        {5, PlayAction::move_right, 6},   {25, PlayAction::move_right, 1},  {13, PlayAction::move_right, 14},
        {1, PlayAction::move_up, 21},     {21, PlayAction::move_down, 1},   {20, PlayAction::move_down, 25},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cell_after_move(c.from, c.move), c.to) << "from " << c.from << " move " << static_cast<int>(c.move);
    }
}

// Only left then right and up then down are tried. That is enough: a move that stays within the 25
// cells and can be undone from each of them reaches every cell once, so the opposite order must
// cancel out as well.
TEST(CellAfterMove, NeverLeavesTheCardAndEveryMoveHasItsInverse)
{
    const std::pair<PlayAction, PlayAction> inverses[] = {{PlayAction::move_left, PlayAction::move_right},
                                                          {PlayAction::move_up, PlayAction::move_down}};
    for (std::int16_t cell = 1; cell <= 25; ++cell) {
        for (const auto& [there, back] : inverses) {
            const std::int16_t moved = cell_after_move(cell, there);
            EXPECT_GE(moved, 1);
            EXPECT_LE(moved, 25);
            EXPECT_EQ(cell_after_move(moved, back), cell);
        }
    }
}

TEST(MarkAfter, EachKeySwitchesItsOwnMarkAndReplacesTheOther)
{
    struct Case {
        MarkState present;
        PlayAction key;
        MarkState after;
    };
    // Three marks and two keys make six cases, all listed. A cell holds one mark at a time, so the
    // other key replaces the mark without passing through `MarkNone`.
    const Case cases[] = {
        {MarkNone, PlayAction::mark_enter, MarkEnter},  {MarkNone, PlayAction::mark_space, MarkSpace},
        {MarkEnter, PlayAction::mark_enter, MarkNone},  {MarkEnter, PlayAction::mark_space, MarkSpace},
        {MarkSpace, PlayAction::mark_enter, MarkEnter}, {MarkSpace, PlayAction::mark_space, MarkNone},
    };
    for (const Case& c : cases) EXPECT_EQ(mark_after(c.present, c.key), c.after);
}

TEST(PlayAction, KnowsTheSevenKeysAndNothingElse)
{
    EXPECT_EQ(play_action(key_left), PlayAction::move_left);
    EXPECT_EQ(play_action(key_right), PlayAction::move_right);
    EXPECT_EQ(play_action(key_up), PlayAction::move_up);
    EXPECT_EQ(play_action(key_down), PlayAction::move_down);
    EXPECT_EQ(play_action(key_enter), PlayAction::mark_enter);
    EXPECT_EQ(play_action(key_space), PlayAction::mark_space);
    EXPECT_EQ(play_action(key_escape), PlayAction::escape);
    // Near misses matter here: a plain letter must not pass for an arrow, two blanks for the space
    // key, or a line feed for Enter. Empty text gives no action either.
    for (const Text& other : {Text{}, Text{"K"}, Text{"M"}, extended_key('G'), Text{"a"}, Text{"  "}, Text{"\n"}}) {
        EXPECT_EQ(play_action(other), PlayAction::none);
    }
}

struct Pressed {
    std::int16_t selected;
    MarkState mark_of_13;
};

// Starts with a fresh card, where cell 13 is selected and unmarked. The mark returned is that of
// cell 13 even if the keys moved the selection, so tests that move look at the card themselves.
Pressed press(std::initializer_list<Text> keys)
{
    HeadlessBingo bingo;
    for (const Text& key : keys) {
        bingo.app.current_key = key;
        handle_play_key(bingo.rt, bingo.app);
    }
    return {bingo.app.selected_cell, bingo.app.card[12].mark};
}

TEST(HandlePlayKey, MarksTheSelectedCell)
{
    EXPECT_EQ(press({key_space, key_space}).mark_of_13, MarkNone);
    EXPECT_EQ(press({key_enter, key_space}).mark_of_13, MarkSpace);
    EXPECT_EQ(press({key_space, key_enter}).mark_of_13, MarkEnter);
    EXPECT_EQ(press({key_enter}).mark_of_13, MarkEnter);
}

TEST(HandlePlayKey, MovesTheSelectionAndMarksWhereItIs)
{
    HeadlessBingo bingo;
    // The selection goes 13, 8, 3, then wraps to 23 in the same column, and left gives 22. The
    // space key must mark that cell, `card[21]`, and leave the starting cell alone.
    for (const Text& key : {key_up, key_up, key_up, key_left, key_space}) {
        bingo.app.current_key = key;
        handle_play_key(bingo.rt, bingo.app);
    }
    EXPECT_EQ(bingo.app.selected_cell, 22);
    EXPECT_EQ(bingo.app.card[21].mark, MarkSpace);
    EXPECT_EQ(bingo.app.card[12].mark, MarkNone);
}

TEST(HandlePlayKey, OtherKeysDoNothing)
{
    const Pressed pressed = press({Text{}, Text{"x"}, extended_key('G'), Text{"\t"}});
    EXPECT_EQ(pressed.selected, 13);
    EXPECT_EQ(pressed.mark_of_13, MarkNone);
}

TEST(HandlePlayKey, EscapeEndsTheProgram)
{
    HeadlessBingo bingo;
    bingo.app.current_key = key_escape;
    // Escape ends the program, so the handler runs inside `run_step`, which the `press` helper
    // does not use; the ended state can then be checked afterwards.
    EXPECT_TRUE(run_step(bingo, [&] { handle_play_key(bingo.rt, bingo.app); }));
    EXPECT_TRUE(bingo.rt.lifecycle.program_ended.load());
    EXPECT_EQ(bingo.app.phase, AppPhase::Ended);
}

}  // namespace
