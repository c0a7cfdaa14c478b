// The bingo program played as a user plays it: intro, prompts, title screen, the dealt card,
// the frame and description following the arrows, the mark colours, Escape ending with code 0.

#include <gtest/gtest.h>

#include <thread>

#include "bingo_play.h"
#include "card_view.h"
#include "dealt_card.h"
#include "screen_reader.h"

namespace {

using namespace std::chrono_literals;

constexpr int unmarked_colour = 29;
// The Enter mark's colours swing through 20..31 and the Space mark's through
// 65..76, each cell a little lower than the one before.
constexpr int enter_first = 20, enter_last = 31;
constexpr int space_first = 65, space_last = 76;

struct Move {
    const char* key;
    int cell;  // where the frame comes to rest
};

const std::string status_off = "Global keys OFF              Press <SPACE> to start!";

RunningProgram launch_on_build_under_test()
{
    RunningProgram program = bingo_launch();
    EXPECT_TRUE(process_uses_sdl_build(program.process, sdl_build_under_test()));
    return program;
}

// Escape on the title screen or the card closes the window at once.
void expect_escape_ends_with_code_zero(RunningProgram& program)
{
    press_keys(program, {"Escape"});
    const std::optional<int> code = process_wait(program.process, 10s);
    ASSERT_TRUE(code) << "still running after Escape";
    EXPECT_EQ(*code, 0);
}

// The title screen scrolls the page up a text row each pass and draws the
// balls (colours 64..80 inside rims of 160..176) near its foot: once their
// trail reaches row 2, all that came before the title screen has scrolled
// off the top.
bool balls_trail_reaches_row_two(const Image& screen)
{
    for (int y = 8; y < 16; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const std::uint32_t rgb = screen.at(x, y);
            if (palette_index_in(rgb, 64, 80) || palette_index_in(rgb, 160, 176)) return true;
        }
    }
    return false;
}

// The card as the window shows it: the frame's right edge crosses the 15th
// character cell of the selected cell, which then cannot be read.
std::string readable_text(const Text& text, bool selected)
{
    return selected && text.size() >= 15 ? text.substr(0, 14) : text;
}

int readable_length(const Text& text, bool selected) { return static_cast<int>(readable_text(text, selected).size()); }

// Every cell of the card shows its text, as far as it can be read.
bool shows_whole_card(const Image& screen, const DealtCard& card, int selected)
{
    const auto shown = image_read_card(screen);
    for (int cell = 1; cell <= 25; ++cell) {
        if (shown[cell - 1] != readable_text(card.cells[cell - 1].text, cell == selected)) return false;
    }
    return true;
}

// The one colour number in [first, last] a cell's text shows, if it shows
// exactly one.
std::optional<int> ink_colour(const Image& screen, const DealtCard& card, int cell, int selected, int first, int last)
{
    const auto ink = cell_ink(screen, cell, readable_length(card.cells[cell - 1].text, cell == selected));
    if (ink.size() != 1) return std::nullopt;
    return palette_index_in(*ink.begin(), first, last);
}

TEST(BingoPlay, IntroPromptsAndTitleScreen)
{
    const DealtCard card = card_dealt_from(sample_list_path("platformer.txt"), 2024);
    RunningProgram program = launch_on_build_under_test();

    EXPECT_TRUE(wait_for_screen(program, shows_intro_box, 5s)) << "no growing intro box before the prompts";
    const auto prompt = wait_for_screen(program, [](const Image& screen) {
        return image_read_text(screen, 16, 24, 5) == "File?";
    });
    ASSERT_TRUE(prompt) << "no \"File\" prompt after the intro";
    EXPECT_EQ(image_read_text(*prompt, 10, 40, 6), "BINGO!");
    EXPECT_EQ(image_read_text(*prompt, 12, 40, 5), " v.13");
    EXPECT_EQ(image_read_text(*prompt, 13, 40, 8), "by Kelvo");

    answer_prompts(program, "lists/platformer.txt", "2024");
    wait_for_title_screen(program);
    // Once the intro has scrolled off the top: a clean picture for the README.
    const std::optional<Image> scrolled = wait_for_screen(program, balls_trail_reaches_row_two);
    const Image title = scrolled ? *scrolled : program_screenshot(program);
    const std::string header = title_header(card);
    EXPECT_EQ(header, "Bingo for Generic Platformer by The Bingo Crew   v.1.0");
    EXPECT_EQ(image_read_text(title, 1, 1, static_cast<int>(header.size())), header);
    EXPECT_EQ(image_read_text(title, 1, 65, 13), "Seed is  2024");
    EXPECT_EQ(trim_right(image_read_row(title, 30)), status_off);
    EXPECT_EQ(window_name(program.window), bingo_caption);
    screenshot_save(title, "title");

    expect_escape_ends_with_code_zero(program);
}

TEST(BingoPlay, TheCardShowsTheDealtObjectives)
{
    const DealtCard card = card_dealt_from(sample_list_path("puzzle.txt"), -7);
    RunningProgram program = launch_on_build_under_test();
    answer_prompts(program, "lists/puzzle.txt", "-7");
    const Image title = wait_for_title_screen(program);
    EXPECT_EQ(image_read_text(title, 1, 65, 10), "Seed is -7");

    const Image screen = start_play(program);
    const auto shown = image_read_card(screen);
    for (int cell = 1; cell <= 25; ++cell) {
        EXPECT_EQ(shown[cell - 1], readable_text(card.cells[cell - 1].text, cell == 13)) << "cell " << cell;
    }
    // Nothing is described until the cursor first moves.
    EXPECT_EQ(description_line(screen), "");
    expect_escape_ends_with_code_zero(program);
}

// Another window laid over the whole card and taken away: the card comes
// back whole, also where it does not change from frame to frame and so is
// never drawn again.
TEST(BingoPlay, TheCardComesBackWholeFromUnderAnotherWindow)
{
    const DealtCard card = card_dealt_from(sample_list_path("puzzle.txt"), 808);
    RunningProgram program = launch_on_build_under_test();
    answer_prompts(program, "lists/puzzle.txt", "808");
    wait_for_title_screen(program);
    start_play(program);
    {
        Process cover = process_start("xlogo", {"-geometry", "1900x1000+0+0"}, program_environment());
        window_find_by_class("^XLogo$");
        EXPECT_TRUE(wait_for_screen(program, [&](const Image& screen) {
            return image_read_card(screen)[0] != card.cells[0].text;
        })) << "not covered";
    }
    const std::optional<Image> uncovered =
        wait_for_screen(program, [&](const Image& screen) { return shows_whole_card(screen, card, 13); });
    const auto shown = image_read_card(uncovered ? *uncovered : program_screenshot(program));
    for (int cell = 1; cell <= 25; ++cell) {
        EXPECT_EQ(shown[cell - 1], readable_text(card.cells[cell - 1].text, cell == 13)) << "cell " << cell;
    }
    expect_escape_ends_with_code_zero(program);
}

TEST(BingoPlay, ArrowsMoveTheFrameAndTheDescriptionWrappingAtTheEdges)
{
    const DealtCard card = card_dealt_from(sample_list_path("platformer.txt"), 31000);
    RunningProgram program = launch_on_build_under_test();
    open_card(program, "lists/platformer.txt", "31000");

    // From the centre cell 13, with a wrap at each edge of the card.
    const Move moves[] = {
        {"Right", 14},  // one column
        {"Down", 19},   // one row
        {"Down", 24},
        {"Down", 4},    // bottom row to the top row of the same column
        {"Left", 3},
        {"Up", 23},     // top row to the bottom row
        {"Right", 24},
        {"Right", 25},
        {"Right", 1},   // the last cell to the first
        {"Left", 25},   // and back
        {"Left", 24},
    };
    for (const Move& move : moves) {
        press_keys(program, {move.key});
        const std::optional<Image> screen = wait_for_frame_at(program, move.cell);
        if (!screen) {
            const Image now = program_screenshot(program);
            screenshot_save(now, "arrows-failure");
            FAIL() << move.key << " should bring the frame to cell " << move.cell << ": "
                   << frame_report(now, move.cell);
        }
        EXPECT_EQ(description_line(*screen), card.cells[move.cell - 1].description) << "cell " << move.cell;
        for (int other = 1; other <= 25; ++other) {
            if (other != move.cell) {
                EXPECT_TRUE(frame_absent_at(*screen, other)) << "a frame left on cell " << other;
            }
        }
    }
    expect_escape_ends_with_code_zero(program);
}

// xdotool's `key` sends the press and the release back to back, so both
// reach one event pass: a quick tap. It must move the cursor one cell and
// no more, also once the key-repeat delay (500 ms) has passed.
TEST(BingoPlay, AQuickTapOfAnArrowMovesTheCursorOneCell)
{
    RunningProgram program = launch_on_build_under_test();
    open_card(program, "lists/puzzle.txt", "5");

    const Move taps[] = {{"Right", 14}, {"Down", 19}, {"Left", 18}, {"Up", 13}};
    for (const Move& tap : taps) {
        window_send_keys(program.window, {tap.key});
        ASSERT_TRUE(wait_for_frame_at(program, tap.cell))
            << tap.key << ": " << frame_report(program_screenshot(program), tap.cell);
        // The repeat would start in the program's own time, which shows
        // nowhere: a fixed wait past its delay.
        std::this_thread::sleep_for(800ms);
        const Image later = program_screenshot(program);
        ASSERT_EQ(frame_cell(later), tap.cell) << "the tap of " << tap.key << " went on repeating: "
                                               << frame_report(later, tap.cell);
    }
    expect_escape_ends_with_code_zero(program);
}

TEST(BingoPlay, EnterAndSpaceMarksColourTheCellTexts)
{
    const DealtCard card = card_dealt_from(sample_list_path("puzzle.txt"), 77);
    RunningProgram program = launch_on_build_under_test();
    const Image first = open_card(program, "lists/puzzle.txt", "77");
    for (int cell = 1; cell <= 25; ++cell) {
        EXPECT_EQ(ink_colour(first, card, cell, 13, 0, 255), unmarked_colour) << "cell " << cell;
    }

    int selected = 13;
    // Presses the keys, then waits until `cell` shows in the colours of
    // [first, last] (leaving the unmarked colour, which the Enter range holds).
    auto mark = [&](std::vector<std::string> keys, int first, int last) {
        press_keys(program, keys);
        return wait_for_screen(program, [&](const Image& screen) {
                   const auto colour = ink_colour(screen, card, selected, selected, first, last);
                   return colour && (*colour != unmarked_colour || first == last);
               }).has_value();
    };
    auto move_right = [&](const char* key, int to) {
        press_keys(program, {key});
        selected = to;
        return wait_for_frame_at(program, to).has_value();
    };
    EXPECT_TRUE(mark({"Return"}, enter_first, enter_last)) << "Enter marks cell 13";
    ASSERT_TRUE(move_right("Right", 14));
    EXPECT_TRUE(mark({"space"}, space_first, space_last)) << "Space marks cell 14";
    ASSERT_TRUE(move_right("Right", 15));
    EXPECT_TRUE(mark({"Return"}, enter_first, enter_last));
    EXPECT_TRUE(mark({"space"}, space_first, space_last)) << "Space replaces the Enter mark";
    ASSERT_TRUE(move_right("Right", 16));
    EXPECT_TRUE(mark({"space"}, space_first, space_last));
    EXPECT_TRUE(mark({"Return"}, enter_first, enter_last)) << "Enter replaces the Space mark";
    ASSERT_TRUE(move_right("Down", 21));
    EXPECT_TRUE(mark({"space"}, space_first, space_last));
    EXPECT_TRUE(mark({"space"}, unmarked_colour, unmarked_colour)) << "a second Space takes the mark off";

    // The marks' colours move with the animation; unmarked texts stay 29.
    std::set<int> enter_colours, space_colours;
    std::optional<Image> last;
    for (int shot = 0; shot < 15; ++shot) {
        const Image screen = program_screenshot(program);
        for (int cell = 1; cell <= 25; ++cell) {
            const bool enter = cell == 13 || cell == 16, space = cell == 14 || cell == 15;
            const int first = enter ? enter_first : space ? space_first : unmarked_colour;
            const int last_colour = enter ? enter_last : space ? space_last : unmarked_colour;
            const auto colour = ink_colour(screen, card, cell, selected, first, last_colour);
            ASSERT_TRUE(colour) << "cell " << cell << " shows colours outside " << first << ".." << last_colour
                                << " in screenshot " << shot;
            if (enter) enter_colours.insert(*colour);
            if (space) space_colours.insert(*colour);
        }
        last = screen;
        std::this_thread::sleep_for(80ms);  // the pace of the samples, not a wait for anything
    }
    EXPECT_GE(enter_colours.size(), 2u) << "the Enter marks never changed colour";
    EXPECT_GE(space_colours.size(), 2u) << "the Space marks never changed colour";
    const auto shown = image_read_card(*last);
    for (int cell = 1; cell <= 25; ++cell) {
        EXPECT_EQ(shown[cell - 1], readable_text(card.cells[cell - 1].text, cell == selected)) << "cell " << cell;
    }
    screenshot_save(*last, "card");
    expect_escape_ends_with_code_zero(program);
}

}  // namespace
