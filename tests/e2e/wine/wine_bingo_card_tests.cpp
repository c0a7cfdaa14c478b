// bingo.exe under Wine started with a list and a seed: straight to the title screen, then the
// card the Linux program deals for them, drawn with the Linux program's pixels, and both kinds
// of marks colouring the cell texts as they do there.

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "bingo_play.h"
#include "card_view.h"
#include "dealt_card.h"
#include "process.h"
#include "x_display.h"
#include "screen_reader.h"
#include "wine_bingo.h"

namespace {

using namespace std::chrono_literals;

constexpr int centre_cell = 13;
constexpr int unmarked_colour = 29;
// The Enter mark's colours swing through 20..31 and the Space mark's through
// 65..76.
struct ColourRange {
    int first;
    int last;
};
constexpr ColourRange enter_mark{20, 31};
constexpr ColourRange space_mark{65, 76};
constexpr ColourRange unmarked{unmarked_colour, unmarked_colour};

// The card of the Linux program for the same list and seed, once its grid
// has settled to its final shade: two screenshots a moment apart agree.
Image linux_card(const std::filesystem::path& list, int seed)
{
    RunningProgram program = program_launch(bingo_program, {list.string(), std::to_string(seed)}, bingo_caption);
    wait_for_title_screen(program);
    Image card = start_play(program);
    for (int shot = 0; shot < 50; ++shot) {
        std::this_thread::sleep_for(200ms);
        const Image later = program_screenshot(program);
        const bool settled = !card_still_mismatch(card, later, centre_cell);
        card = later;
        if (settled) break;
    }
    EXPECT_EQ(program_close(program), 0) << "the Linux program";
    return card;
}

// The one colour number a cell's text shows, when it shows exactly one.
std::optional<int> ink_colour(const Image& screen, const DealtCard& card, int cell, int selected)
{
    const auto shown = card_texts_as_shown(card, selected);
    const auto ink = cell_ink(screen, cell, static_cast<int>(shown[cell - 1].size()));
    if (ink.size() != 1) return std::nullopt;
    return palette_index_in(*ink.begin(), 0, 255);
}

bool in_range(std::optional<int> colour, ColourRange range)
{
    return colour && *colour >= range.first && *colour <= range.last;
}

TEST(WineBingoCard, AListAndASeedOnTheCommandLineDealTheLinuxProgramsCard)
{
    const std::filesystem::path list = windows_sample_list("puzzle.txt");
    const DealtCard card = card_dealt_from(list, 77);
    const Image expected = linux_card(list, 77);

    RunningProgram program = bingo_exe_launch({windows_list_argument("puzzle.txt"), "77"});
    const Image title = wait_for_title_screen(program);  // no key pressed
    const std::string header = title_header(card);
    EXPECT_EQ(image_read_text(title, 1, 1, static_cast<int>(header.size())), header);
    const std::string seed_line = title_seed_line(77);
    EXPECT_EQ(image_read_text(title, 1, 65, static_cast<int>(seed_line.size())), seed_line);

    const Image first = start_play(program);
    const auto shown = image_read_card(first);
    const auto dealt = card_texts_as_shown(card, centre_cell);
    for (int cell = 1; cell <= 25; ++cell) EXPECT_EQ(shown[cell - 1], dealt[cell - 1]) << "cell " << cell;

    const auto same = wait_for_screen(program, [&](const Image& screen) {
        return !card_still_mismatch(expected, screen, centre_cell);
    });
    if (!same) {
        const Image now = program_screenshot(program);
        FAIL() << "the card differs from the Linux program's: " << *card_still_mismatch(expected, now, centre_cell)
               << " (" << screenshot_save(expected, "wine-card-expected") << ", "
               << screenshot_save(now, "wine-card-actual") << ")";
    }

    press_keys(program, {"Escape"});
    EXPECT_EQ(process_wait(program.process, wine_exit_timeout), 0);
}

TEST(WineBingoCard, EnterAndSpaceMarksColourTheCellTexts)
{
    const DealtCard card = card_dealt_from(windows_sample_list("platformer.txt"), 5);
    RunningProgram program = bingo_exe_launch({windows_list_argument("platformer.txt"), "5"});
    wait_for_title_screen(program);
    start_play(program);

    int selected = centre_cell;
    // Presses the key and waits until the selected cell's text leaves the
    // unmarked colour for the mark's colours.
    auto mark = [&](const char* key, ColourRange range) {
        press_keys(program, {key});
        return wait_for_screen(program, [&](const Image& screen) {
                   const auto colour = ink_colour(screen, card, selected, selected);
                   return in_range(colour, range) && *colour != unmarked_colour;
               }).has_value();
    };
    EXPECT_TRUE(mark("Return", enter_mark)) << "Enter marks cell 13";
    press_keys(program, {"Right"});
    selected = 14;
    ASSERT_TRUE(wait_for_frame_at(program, selected));
    EXPECT_TRUE(mark("space", space_mark)) << "Space marks cell 14";

    // The marks' colours move with the animation; unmarked texts stay 29.
    std::set<int> enter_colours, space_colours;
    for (int shot = 0; shot < 12; ++shot) {
        const Image screen = program_screenshot(program);
        for (int cell = 1; cell <= 25; ++cell) {
            const ColourRange range = cell == 13 ? enter_mark : cell == 14 ? space_mark : unmarked;
            const auto colour = ink_colour(screen, card, cell, selected);
            ASSERT_TRUE(in_range(colour, range)) << "cell " << cell << " in screenshot " << shot;
            if (cell == 13) enter_colours.insert(*colour);
            if (cell == 14) space_colours.insert(*colour);
        }
        std::this_thread::sleep_for(80ms);  // the pace of the samples, not a wait for anything
    }
    EXPECT_GE(enter_colours.size(), 2u) << "the Enter mark never changed colour";
    EXPECT_GE(space_colours.size(), 2u) << "the Space mark never changed colour";

    press_keys(program, {"Escape"});
    EXPECT_EQ(process_wait(program.process, wine_exit_timeout), 0);
}

// Another window laid over the whole card and taken away: the card comes
// back whole, also where it does not change from frame to frame, though
// its frames are drawn by the application thread and WM_PAINT comes to the
// window's own.
TEST(WineBingoCard, TheCardComesBackWholeFromUnderAnotherWindow)
{
    const DealtCard card = card_dealt_from(windows_sample_list("puzzle.txt"), 808);
    RunningProgram program = bingo_exe_launch({windows_list_argument("puzzle.txt"), "808"});
    wait_for_title_screen(program);
    start_play(program);
    const auto dealt = card_texts_as_shown(card, centre_cell);
    const auto whole_card_shows = [&](const Image& screen) {
        const auto shown = image_read_card(screen);
        for (int cell = 1; cell <= 25; ++cell) {
            if (shown[cell - 1] != dealt[cell - 1]) return false;
        }
        return true;
    };
    {
        Process cover = process_start("xlogo", {"-geometry", "1900x1000+0+0"}, program_environment());
        window_find_by_class("^XLogo$");
        EXPECT_TRUE(wait_for_screen(program, [&](const Image& screen) {
            return image_read_card(screen)[0] != dealt[0];
        })) << "the card was never covered";
    }
    if (!wait_for_screen(program, whole_card_shows)) {
        const Image now = program_screenshot(program);
        const auto shown = image_read_card(now);
        for (int cell = 1; cell <= 25; ++cell) EXPECT_EQ(shown[cell - 1], dealt[cell - 1]) << "cell " << cell;
        ADD_FAILURE() << "the card did not come back whole (" << screenshot_save(now, "wine-uncovered") << ")";
    }
    press_keys(program, {"Escape"});
    EXPECT_EQ(process_wait(program.process, wine_exit_timeout), 0);
}

}  // namespace
