// The card as drawn: the cursor frame's first place, its glide and resting
// place, the grid's lines and colours, the stripes, texts and description.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <sstream>

#include "app/frame.h"
#include "app/play_phase.h"
#include "app/play_screen.h"
#include "headless_bingo.h"

namespace {

// Drives the card's drawing code on a headless page and reads the result back as pixel colours and
// text. The fixture opens the page, fills the 25 cells and enters the play screen. The tests then
// call the drawing functions pass by pass, changing the selection, marks or phases in between.
// Position, pulse and phases live in the shared app state, so the number and order of passes
// decide what is expected. The helpers return or report the first pixel that differs, which keeps
// a failure to one line per box.
struct Pixel {
    int x;
    int y;
};

// The first pixel of a box outline that is not `colour`, if any.
std::optional<std::string> wrong_outline_pixel(const Screen& page, int left, int top, int right, int bottom,
                                               int colour)
{
    // An empty result means the pixel matches; otherwise the text names place and colours, and
    // gtest prints it when the comparison with nullopt fails.
    auto check = [&](int x, int y) -> std::optional<std::string> {
        if (page.at(x, y) == colour) return std::nullopt;
        std::ostringstream out;
        out << "pixel (" << x << ", " << y << ") expected colour " << colour << ", actual "
            << static_cast<int>(page.at(x, y));
        return out.str();
    };
    // Both ends are included, so the corners belong to the outline and are checked by both loops.
    // The inside of the box is not looked at.
    for (int x = left; x <= right; ++x) {
        if (auto wrong = check(x, top)) return wrong;
        if (auto wrong = check(x, bottom)) return wrong;
    }
    for (int y = top; y <= bottom; ++y) {
        if (auto wrong = check(left, y)) return wrong;
        if (auto wrong = check(right, y)) return wrong;
    }
    return std::nullopt;
}

void expect_frame(const Screen& page, int x, int y, double pulse)
{
    // nearbyint rounds a half to the even neighbour in the default rounding mode, so a pulse of
    // 0.5 gives 0 for the inner box and 208 for the outer one. Rounding half up would expect the
    // wrong colour at such values.
    const int outer = static_cast<int>(std::nearbyint(pulse + 208));
    const int middle = static_cast<int>(std::nearbyint(pulse + 136));
    const int inner = static_cast<int>(std::nearbyint(pulse));
    EXPECT_EQ(wrong_outline_pixel(page, x - 3, y - 3, x + 119, y + 16, outer), std::nullopt) << "outer box";
    EXPECT_EQ(wrong_outline_pixel(page, x - 2, y - 2, x + 118, y + 15, middle), std::nullopt) << "middle box";
    EXPECT_EQ(wrong_outline_pixel(page, x - 1, y - 1, x + 117, y + 14, inner), std::nullopt) << "inner box";
}

void expect_pixel(const Screen& page, int x, int y, int colour)
{
    EXPECT_EQ(static_cast<int>(page.at(x, y)), colour) << "pixel (" << x << ", " << y << ")";
}

// The colour of the first inked pixel of a text cell.
int ink_of(const Screen& page, int row, int column)
{
    // Rows and columns count from 1 and a text cell is 8 by 8 pixels: row 6, column 2 covers y 40
    // to 47 and x 8 to 15. A cell without ink gives 0.
    for (int y = (row - 1) * 8; y < row * 8; ++y) {
        for (int x = (column - 1) * 8; x < column * 8; ++x) {
            if (page.at(x, y) != 0) return page.at(x, y);
        }
    }
    return 0;
}

class PlayScreenTest : public ::testing::Test {
protected:
    HeadlessBingo bingo;
    // Bound to a member of bingo, so it has to be declared after it.
    BingoApp& app = bingo.app;

    void SetUp() override
    {
        // The page must be open before anything draws or page() dereferences it, and the cells are
        // filled before the play screen is entered.
        open_page(bingo);
        for (int i = 0; i < 25; ++i) {
            app.card[static_cast<std::size_t>(i)] = {"cell" + std::to_string(i + 1), "about cell " + std::to_string(i + 1),
                                                     MarkNone};
        }
        enter_play_screen(bingo.rt, app);
    }

    void draw_passes(int passes)
    {
        // Leaves out pulse_step, so the frame moves without the fade being stepped between passes.
        for (int i = 0; i < passes; ++i) draw_grid(bingo.rt, app);
    }

    const Screen& page() const { return *bingo.rt.page; }
};

TEST_F(PlayScreenTest, FirstPassDrawsTheFrameOneStepFromItsStart)
{
    draw_grid(bingo.rt, app);
    draw_cell_texts(bingo.rt, app);
    // A pass moves the frame 8 pixels across and 4 down, so this place is one step from (5, 13).
    EXPECT_EQ(app.cursor_x, 13);
    EXPECT_EQ(app.cursor_y, 17);
    expect_frame(page(), 13, 17, app.pulse);
    // No description before the first move: row 2 holds nothing above the
    // frame's top edge, which reaches into its last two pixel rows.
    for (int y = 8; y < 14; ++y) {
        for (int x = 0; x < 640; ++x) ASSERT_EQ(page().at(x, y), 0) << "pixel (" << x << ", " << y << ")";
    }
}

TEST_F(PlayScreenTest, FrameGlidesToTheCentreAndRests)
{
    // Across, 5 + 32 * 8 = 261 needs all 32 passes; down, 13 + 26 * 4 = 117 is reached after 26,
    // so the frame ends its way moving sideways only.
    draw_passes(32);
    const PixelPlace rest = cursor_rest(13);
    EXPECT_EQ(app.cursor_x, rest.x);
    EXPECT_EQ(app.cursor_y, rest.y);
    EXPECT_EQ(rest.x, 261);
    EXPECT_EQ(rest.y, 117);
    draw_passes(5);
    EXPECT_EQ(app.cursor_x, rest.x) << "a resting frame stays still";
    expect_frame(page(), rest.x, rest.y, app.pulse);
    // At rest the outer box runs from x 2 + 128 col to 124 + 128 col, y 34 + 40 row to 53 + 40 row.
    expect_pixel(page(), 258, 114, static_cast<int>(std::nearbyint(app.pulse + 208)));
    expect_pixel(page(), 380, 133, static_cast<int>(std::nearbyint(app.pulse + 208)));
}

TEST_F(PlayScreenTest, AColumnTakesSixteenPassesAndARowTen)
{
    draw_passes(40);
    app.selected_cell = 14;
    // Neighbouring columns are 128 pixels apart, which is 16 steps of 8; after 15 the frame is one
    // step short at 381.
    draw_passes(15);
    EXPECT_EQ(app.cursor_x, cursor_rest(14).x - 8);
    draw_passes(1);
    EXPECT_EQ(app.cursor_x, cursor_rest(14).x);
    EXPECT_EQ(cursor_rest(14).x, 389);

    app.selected_cell = 19;
    // Cell 19 lies straight below 14. The rows are 40 pixels apart, ten steps of 4, and x must not
    // move meanwhile.
    draw_passes(9);
    EXPECT_EQ(app.cursor_y, cursor_rest(19).y - 4);
    draw_passes(1);
    EXPECT_EQ(app.cursor_y, cursor_rest(19).y);
    EXPECT_EQ(app.cursor_x, cursor_rest(19).x);
}

TEST_F(PlayScreenTest, TheFrameErasesItsOldPlace)
{
    draw_passes(40);
    app.selected_cell = 25;
    // Two columns take 32 passes and two rows 20, so 64 leave the frame at rest well before the
    // check.
    draw_passes(64);
    const PixelPlace rest = cursor_rest(25);
    EXPECT_EQ(app.cursor_x, rest.x);
    EXPECT_EQ(app.cursor_y, rest.y);
    expect_frame(page(), rest.x, rest.y, app.pulse);
    // The centre cell's corners are black again (no grid line runs there).
    expect_pixel(page(), 258, 114, 0);
    expect_pixel(page(), 380, 133, 0);
}

TEST_F(PlayScreenTest, GridLinesAndTheShorterLeftEdge)
{
    draw_grid(bingo.rt, app);
    const int g = 255;
    // The left edge ends at y 200, while the lines at x 128 and 639 go on below it.
    expect_pixel(page(), 0, 30, g);
    expect_pixel(page(), 0, 200, g);
    expect_pixel(page(), 0, 201, 0);
    // The other column lines run on to y 224, under the lower stripe.
    expect_pixel(page(), 128, 219, g);
    expect_pixel(page(), 128, 230, 0);
    expect_pixel(page(), 639, 219, g);
    expect_pixel(page(), 639, 230, 0);
    // x 600 lies between column lines, so what is seen here comes from the row lines alone.
    expect_pixel(page(), 600, 64, g);
    expect_pixel(page(), 600, 184, g);
    expect_pixel(page(), 600, 239, g);
    expect_pixel(page(), 600, 238, 0);
}

TEST_F(PlayScreenTest, GridFadesTo240OverThirtyPasses)
{
    auto play_passes = [&](int passes) {
        for (int pass = 0; pass < passes; ++pass) {
            // Drawing comes before the step, so pass n shows the level after n - 1 steps of 0.5:
            // pass 29 is drawn with 255 - 14 = 241.
            draw_grid(bingo.rt, app);
            pulse_step(bingo.rt, app);
        }
    };
    play_passes(1);
    expect_pixel(page(), 600, 64, 255);
    play_passes(28);
    expect_pixel(page(), 600, 64, 241);
    play_passes(1);  // drawn with 240.5, which goes to the even 240
    expect_pixel(page(), 600, 64, 240);
    // Twenty more steps would lead to about 230 without a lower limit; the fade has to stop at
    // 240.
    play_passes(20);
    expect_pixel(page(), 600, 64, 240);
}

TEST_F(PlayScreenTest, StripesShimmerWithPhaseA)
{
    app.phase_a = std::numbers::pi / 2;  // stripe level 16
    draw_grid(bingo.rt, app);
    EXPECT_EQ(app.stripe_level, 16);
    // Each pair is the upper y of a band two pixels high and its colour. The lower stripe mirrors
    // the upper one, with the brightest bands nearest the card.
    const std::pair<int, int> bands[] = {{20, 18}, {22, 19}, {24, 19}, {26, 20}, {28, 21},
                                         {220, 21}, {222, 20}, {224, 19}, {226, 19}, {228, 18}};
    for (const auto& [y, colour] : bands) {
        expect_pixel(page(), 600, y, colour);
        expect_pixel(page(), 600, y + 1, colour);
    }
    app.phase_a = 0;  // level 1: every band 16
    draw_grid(bingo.rt, app);
    EXPECT_EQ(app.stripe_level, 1);
    expect_pixel(page(), 600, 28, 16);
    // x 0 is free for this check because the left edge stopped at y 200.
    expect_pixel(page(), 0, 220, 16);
}

TEST_F(PlayScreenTest, CellTextsStandInTheirCellsInTheirMarkColours)
{
    app.card[0].mark = MarkSpace;
    app.card[24].mark = MarkSpace;
    app.card[1].mark = MarkEnter;
    app.card[23].mark = MarkEnter;
    draw_cell_texts(bingo.rt, app);
    EXPECT_EQ(text_at(page(), 6, 2, 5), "cell1");
    EXPECT_EQ(text_at(page(), 26, 66, 6), "cell25");
    EXPECT_EQ(text_at(page(), 16, 34, 6), "cell13");
    // phase_e = phase_c = 0: Space marks 72 - i/8, Enter marks 27 - i/10.
    EXPECT_EQ(ink_of(page(), 6, 2), 72);
    // The i above is the cell number: cell 25 gives 72 - 3.125 = 68.875, drawn as 69.
    EXPECT_EQ(ink_of(page(), 26, 66), 69);
    EXPECT_EQ(ink_of(page(), 6, 18), 27);
    EXPECT_EQ(ink_of(page(), 26, 50), 25);  // 27 - 2.4 = 24.6
    EXPECT_EQ(ink_of(page(), 6, 34), 29);   // unmarked
}

TEST_F(PlayScreenTest, ASixteenCharacterTextInTheRightColumnMovesToTheNextRow)
{
    app.card[4].text = "ABCDEFGHIJKLMNOP";
    draw_cell_texts(bingo.rt, app);
    // The page has 80 text columns. From column 66 a text of 15 characters ends exactly at 80, but
    // 16 would need column 81, so the whole text goes to column 1 of the next row.
    EXPECT_EQ(text_at(page(), 7, 1, 16), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(text_at(page(), 6, 66, 4), "    ");
}

TEST_F(PlayScreenTest, ASelectionChangeClearsAndPrintsTheDescription)
{
    app.card[13].description = std::string(70, 'x');
    app.selected_cell = 14;
    draw_cell_texts(bingo.rt, app);
    EXPECT_EQ(row_text(page(), 2), " " + std::string(70, 'x'));
    EXPECT_EQ(ink_of(page(), 2, 2), 50);
    app.selected_cell = 15;
    draw_cell_texts(bingo.rt, app);
    // The new description is far shorter than the 70 characters before it, so any x left over
    // would show that the row was not cleared.
    EXPECT_EQ(row_text(page(), 2), " about cell 15");
    EXPECT_EQ(app.shown_cell, 15);
}

}  // namespace
