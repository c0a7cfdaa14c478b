// The text layer on a 640 x 240 page: glyph cells, wrapping and the pending
// line end, fit_text, scrolling of rows 1-29 only, control codes and error 5.
#include <gtest/gtest.h>

#include <string>

#include "pixel_check.h"
#include "errors/error_state.h"
#include "screen/drawing.h"
#include "screen/font.h"
#include "screen/text_layer.h"

namespace {

// Prints, locates, colours and clears on a 640 x 240 page, then checks the pixels drawn and the
// text cursor. The page is 80 columns by 30 rows of 8 x 8 cells, both counted from 1. Text that
// fills column 80 leaves the cursor there with line_end_pending set, and the row changes when more
// output comes; many tests turn on that state. Tests that loop over cases build a new page for
// each, so no cursor, colour or error carries over.
class TextLayer : public GraphicsPageTest {
protected:

    // Row, column and flag are checked together because column 80 alone is ambiguous: with pending
    // 1 the next character goes to the following row, with pending 0 it is drawn in column 80
    // itself.
    void expect_cursor(int row, int column, int pending)
    {
        EXPECT_EQ(page.cursor_row, row);
        EXPECT_EQ(page.cursor_column, column);
        EXPECT_EQ(page.line_end_pending, pending);
    }
    std::uint32_t error() const { return errors.error_number.load(); }
};

// The 64 pixels of the cell at (row, column) show the glyph in ink on paper.
::testing::AssertionResult cell_shows(const Screen& page, int row, int column, std::uint8_t code, std::uint8_t ink,
                                      std::uint8_t paper)
{
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The font holds eight bytes per glyph, one per pixel row, with the top bit leftmost.
            // For 'A' (65) and y = 2 that is byte 522; x = 0 tests 0x80 and x = 7 tests 0x01.
            const bool set = font_8x8[code * 8 + y] & (0x80 >> x);
            const std::uint8_t expected = set ? ink : paper;
            // Cells count from 1 and pixels from 0, so row 2, column 3 starts at pixel (16, 8).
            const int px = (column - 1) * 8 + x, py = (row - 1) * 8 + y;
            if (page.at(px, py) != expected) {
                return ::testing::AssertionFailure() << "cell " << row << "," << column << " glyph " << int{code}
                                                     << ": first wrong pixel at (" << px << ", " << py
                                                     << "): expected colour " << int{expected} << ", actual "
                                                     << int{page.at(px, py)};
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Paints every text row in its own colour (row r gets colour 100 + r).
Frame paint_rows(Screen& page)
{
    // Colours 101 to 130 differ from row to row and from the text colours in use, so a row that
    // moved can be told by its colour.
    for (int row = 1; row <= 30; ++row) {
        const auto top = static_cast<float>((row - 1) * 8);
        screen_line(page, 0, top, 639, top + 7, 100 + row, LineShape::filled_box);
    }
    return Frame(page);
}

}  // namespace

TEST_F(TextLayer, GlyphCellsUseForegroundAndBackgroundForAllSixtyFourPixels)
{
    screen_color(page, 14, 1);
    screen_print(page, "Ag\xB0\xDB", false);
    EXPECT_TRUE(cell_shows(page, 1, 1, 'A', 14, 1));
    EXPECT_TRUE(cell_shows(page, 1, 2, 'g', 14, 1));
    EXPECT_TRUE(cell_shows(page, 1, 3, 176, 14, 1));  // bytes above 127 are code page 437 glyphs
    EXPECT_TRUE(cell_shows(page, 1, 4, 219, 14, 1));
    // With ink and paper both 0 the glyph no longer matters: all 64 pixels must still be 0, not
    // the new background 1.
    EXPECT_TRUE(cell_shows(page, 1, 5, 0, 0, 0));     // untouched
    expect_cursor(1, 5, 0);
}

// Every byte that prints as a glyph, each in a cell of its own, in colour
// pairs that differ in every bit, in none, and at both ends.
TEST_F(TextLayer, EveryGlyphShowsItsBitsInInkOnPaper)
{
    const struct {
        std::uint8_t ink, paper;
    } colours[] = {{0xA5, 0x5A}, {255, 0}, {0, 255}, {7, 7}};
    // These bytes act on the cursor, the page or the bell instead of drawing. Byte 0 is not among
    // them, so it is tested as a glyph.
    const std::string control_codes = "\x07\x09\x0A\x0B\x0C\x0D\x1C\x1D\x1E\x1F";
    for (const auto& c : colours) {
        screen_color(page, c.ink, c.paper);
        for (int code = 0; code < 256; ++code) {
            if (control_codes.find(static_cast<char>(code)) != std::string::npos) continue;
            // The 256 codes fill rows 1 to 4; code 255 lands in row 4, column 16. Code 79 falls in
            // column 80 and leaves a pending line end, which the next screen_locate drops.
            const int row = 1 + code / 80, column = 1 + code % 80;
            screen_locate(page, row, column);
            // The length is given explicitly because code 0 would end a C string and print
            // nothing.
            screen_print(page, std::string(1, static_cast<char>(code)), false);
            EXPECT_TRUE(cell_shows(page, row, column, static_cast<std::uint8_t>(code), c.ink, c.paper))
                << "ink " << int{c.ink} << ", paper " << int{c.paper};
        }
    }
}

TEST_F(TextLayer, EightyCharactersWaitInTheLastColumnAndEmptyLineEndMovesOnce)
{
    screen_print(page, std::string(80, 'x'), false);
    expect_cursor(1, 80, 1);
    // The requested line end uses up the pending one, so the cursor goes to row 2 and not to row
    // 3.
    screen_print(page, "", true);
    expect_cursor(2, 1, 0);
}

TEST_F(TextLayer, NonEmptyPrintAfterAPendingLineEndStartsOnTheNextRow)
{
    screen_print(page, std::string(80, 'x'), false);
    screen_print(page, "B", false);
    EXPECT_TRUE(cell_shows(page, 2, 1, 'B', 15, 0));
    EXPECT_TRUE(cell_shows(page, 1, 80, 'x', 15, 0));
    expect_cursor(2, 2, 0);
}

TEST_F(TextLayer, EmptyPrintWithoutLineEndKeepsThePendingLineEnd)
{
    screen_print(page, std::string(80, 'x'), false);
    // With no text and no line end there is nothing to force the move, so the flag survives.
    screen_print(page, "", false);
    expect_cursor(1, 80, 1);
}

TEST_F(TextLayer, TheEightyFirstCharacterWrapsToTheNextRow)
{
    screen_print(page, std::string(80, 'x') + "Z", false);
    EXPECT_TRUE(cell_shows(page, 2, 1, 'Z', 15, 0));
    expect_cursor(2, 2, 0);
}

TEST_F(TextLayer, EightyCharactersWithLineEndMoveDownOnlyOnce)
{
    // Filling column 80 and asking for a line end count as one move, not two.
    screen_print(page, std::string(80, 'x'), true);
    expect_cursor(2, 1, 0);
}

TEST_F(TextLayer, FitTextMovesATextThatWouldRunPastColumnEighty)
{
    const struct {
        int column;
        int glyph_row, glyph_column;
        int row_after, column_after, pending_after;
    } cases[] = {
        {73, 5, 73, 5, 80, 1},  // ends exactly in column 80: stays
        {74, 6, 1, 6, 9, 0},    // would end in column 81: starts the next row
        {1, 5, 1, 5, 9, 0},     // column 1 never moves
    };
    for (const auto& c : cases) {
        Screen fresh = make_page(640, 240, mode_graphics, nullptr);
        screen_locate(fresh, 5, c.column);
        screen_print(fresh, "ABCDEFGH", false);
        // The cell of 'A' shows where the text began, and the cursor checks below show where it
        // ended. From column 74 the eight characters would need 74 + 8 - 1 = 81.
        EXPECT_TRUE(cell_shows(fresh, c.glyph_row, c.glyph_column, 'A', 15, 0)) << "column " << c.column;
        EXPECT_EQ(fresh.cursor_row, c.row_after) << "column " << c.column;
        EXPECT_EQ(fresh.cursor_column, c.column_after) << "column " << c.column;
        EXPECT_EQ(fresh.line_end_pending, c.pending_after) << "column " << c.column;
    }
}

TEST_F(TextLayer, LineEndOnRowTwentyNineOrThirtyScrollsOnlyTheFirstTwentyNineRows)
{
    for (int start_row : {29, 30}) {
        Screen fresh = make_page(640, 240, mode_graphics, nullptr);
        // Background 7 is what the uncovered row must show; it is not one of the row colours, so a
        // row left unscrolled cannot pass for it.
        screen_color(fresh, 15, 7);
        Frame expected = paint_rows(fresh);
        // Each row takes the colour of the one below: row 1 becomes 102 and row 28 becomes 129.
        // Row 30 is left out and keeps 130.
        for (int row = 1; row <= 28; ++row) expected.fill_rect(0, (row - 1) * 8, 639, row * 8 - 1, 100 + row + 1);
        expected.fill_rect(0, 224, 639, 231, 7);  // row 29 uncovered in the background colour
        screen_locate(fresh, start_row, 40);
        screen_print(fresh, "", true);
        EXPECT_TRUE(same_pixels(expected, fresh)) << "from row " << start_row;
        EXPECT_EQ(fresh.cursor_row, 29);
        EXPECT_EQ(fresh.cursor_column, 1);
    }
}

TEST_F(TextLayer, TextWrappingPastRowTwentyNineScrollsAndContinues)
{
    screen_locate(page, 29, 1);
    // The 81 characters start in column 1, so they are not moved as a whole. 'P' fills column 80
    // of row 29, and 'Q' then forces the scroll that carries 'P' to row 28.
    screen_print(page, std::string(79, 'x') + "PQ", false);
    EXPECT_TRUE(cell_shows(page, 28, 80, 'P', 15, 0));  // moved up with the scroll
    EXPECT_TRUE(cell_shows(page, 29, 1, 'Q', 15, 0));
    expect_cursor(29, 2, 0);
}

TEST_F(TextLayer, FitTextMovesAShortTextThatWouldNotFitTheRow)
{
    screen_locate(page, 29, 80);
    // Two characters from column 80 would end in column 81, so the move to a new row, here a
    // scroll, comes before anything is drawn.
    screen_print(page, "PQ", false);
    EXPECT_TRUE(cell_shows(page, 29, 1, 'P', 15, 0));
    // Old column 80 scrolled up unused: equal ink and paper demand 64 pixels of colour 0.
    EXPECT_TRUE(cell_shows(page, 28, 80, ' ', 0, 0));
    expect_cursor(29, 3, 0);
}

TEST_F(TextLayer, TabPrintsSpacesUpToTheNextMultipleOfEight)
{
    // The column after a tab is one past a multiple of eight: column 9 gets 8 spaces and ends at
    // 17. From column 79 two spaces reach the edge, and the cursor waits at 80.
    const struct {
        int column;
        int spaces;
        int column_after;
    } cases[] = {{1, 8, 9}, {8, 1, 9}, {9, 8, 17}, {16, 1, 17}, {79, 2, 80}};
    for (const auto& c : cases) {
        Screen fresh = make_page(640, 240, mode_graphics, nullptr);
        // A background unlike the page's 0 makes the spaces countable: each paints 64 pixels of
        // colour 3, so 8 spaces give 512.
        screen_color(fresh, 15, 3);
        screen_locate(fresh, 2, c.column);
        screen_print(fresh, "\t", false);
        EXPECT_EQ(fresh.cursor_column, c.column_after) << "from column " << c.column;
        EXPECT_EQ(fresh.cursor_row, 2) << "from column " << c.column;
        const Extent spaces = extent_of(fresh, 3);
        EXPECT_EQ(spaces.count, c.spaces * 64) << "from column " << c.column;
        EXPECT_EQ(spaces.left, (c.column - 1) * 8) << "from column " << c.column;
    }
}

TEST_F(TextLayer, TabAtTheLastColumnFollowedByTextWrapsOnce)
{
    screen_locate(page, 3, 1);
    // The tab finds column 80 and fills it with a single space, which leaves the line end pending;
    // 'K' then moves down one row, not two.
    screen_print(page, std::string(79, 'x') + "\tK", false);
    EXPECT_TRUE(cell_shows(page, 3, 80, ' ', 15, 0));
    EXPECT_TRUE(cell_shows(page, 4, 1, 'K', 15, 0));
    expect_cursor(4, 2, 0);
}

TEST_F(TextLayer, ClearAfterAPendingLineEndKeepsItSoTheNextPrintLandsOnRowTwo)
{
    screen_color(page, 15, 9);
    screen_print(page, std::string(80, 'x'), false);
    screen_clear(page);
    EXPECT_TRUE(same_pixels(Frame(640, 240, 9), page));
    // Clearing sends the cursor home but leaves the flag at 1, which is why 'R' below lands in row
    // 2 and not in row 1.
    expect_cursor(1, 1, 1);
    screen_print(page, "R", false);
    EXPECT_TRUE(cell_shows(page, 2, 1, 'R', 15, 9));
    expect_cursor(2, 2, 0);
}

TEST_F(TextLayer, ClearCentresTheGraphicsCursor)
{
    screen_pset(page, 5, 7, 1);
    screen_clear(page);
    EXPECT_EQ(page.graphics_x, 320.0f);
    EXPECT_EQ(page.graphics_y, 120.0f);
}

TEST_F(TextLayer, LocateAcceptsRowsOneToThirtyAndColumnsOneToEighty)
{
    // Row 30 is accepted although scrolling stops at row 29.
    const struct {
        std::int64_t row, column;
        bool accepted;
    } cases[] = {
        {1, 1, true}, {29, 80, true}, {30, 1, true}, {31, 1, false},
        {0, 1, false}, {-1, 1, false}, {5, 81, false}, {5, 0, false},
    };
    for (const auto& c : cases) {
        ErrorState fresh_errors;
        Screen fresh = make_page(640, 240, mode_graphics, &fresh_errors);
        // Starting at row 1, column 80 with the flag set makes both outcomes visible: an accepted
        // move clears the flag, while a refused one must leave all three values alone.
        screen_print(fresh, std::string(80, 'x'), false);  // leaves a pending line end
        screen_locate(fresh, c.row, c.column);
        const auto where = "row " + std::to_string(c.row) + " column " + std::to_string(c.column);
        if (c.accepted) {
            EXPECT_EQ(fresh_errors.error_number.load(), 0u) << where;
            EXPECT_EQ(fresh.cursor_row, c.row) << where;
            EXPECT_EQ(fresh.cursor_column, c.column) << where;
            EXPECT_EQ(fresh.line_end_pending, 0) << where;
        } else {
            EXPECT_EQ(fresh_errors.error_number.load(), error_code::illegal_function_call) << where;
            EXPECT_EQ(fresh.cursor_row, 1) << where;
            EXPECT_EQ(fresh.cursor_column, 80) << where;
            EXPECT_EQ(fresh.line_end_pending, 1) << where;
        }
    }
}

TEST_F(TextLayer, LocateWithAnOmittedCoordinateKeepsIt)
{
    screen_locate(page, 7, 12);
    screen_locate(page, std::nullopt, 3);
    expect_cursor(7, 3, 0);
    screen_locate(page, 9, std::nullopt);
    expect_cursor(9, 3, 0);
}

TEST_F(TextLayer, ColourNumbersOutsideZeroTo255AreIllegal)
{
    const struct {
        // The last case equals 15 in its low 32 bits, so it would slip through if the number were
        // narrowed before the range check.
        std::optional<std::int64_t> foreground, background;
        bool accepted;
    } cases[] = {
        {255, 0, true}, {0, 255, true}, {29, std::nullopt, true}, {256, std::nullopt, false},
        {-1, std::nullopt, false}, {15, 256, false}, {15, -1, false}, {4294967296 + 15, std::nullopt, false},
    };
    for (const auto& c : cases) {
        ErrorState fresh_errors;
        Screen fresh = make_page(640, 240, mode_graphics, &fresh_errors);
        screen_color(fresh, c.foreground, c.background);
        // A refused call or an omitted colour must leave the page's starting values, 15 on 0.
        const std::uint32_t fg = c.accepted && c.foreground ? static_cast<std::uint32_t>(*c.foreground) : 15;
        const std::uint32_t bg = c.accepted && c.background ? static_cast<std::uint32_t>(*c.background) : 0;
        EXPECT_EQ(fresh_errors.error_number.load(), c.accepted ? 0u : error_code::illegal_function_call)
            << c.foreground.value_or(-99);
        EXPECT_EQ(fresh.foreground, fg) << c.foreground.value_or(-99);
        EXPECT_EQ(fresh.background, bg) << c.background.value_or(-99);
    }
}

TEST_F(TextLayer, NothingHappensWhileAnErrorIsPending)
{
    // The error is raised before any call, so each of the four must return without effect and
    // leave this number in place.
    raise_error(errors, error_code::file_not_found);
    const Frame before(page);
    screen_color(page, 4, 4);
    screen_print(page, "text", true);
    screen_locate(page, 9, 9);
    screen_clear(page);
    EXPECT_TRUE(same_pixels(before, page));
    EXPECT_EQ(page.foreground, 15u);
    expect_cursor(1, 1, 0);
    EXPECT_EQ(error(), error_code::file_not_found);
}

TEST_F(TextLayer, BellCallsTheHookAndNeitherMovesNorDraws)
{
    int rings = 0;
    // The hook counts through a reference to the local `rings`, so the page must not ring after
    // this test's scope ends.
    page.bell = [&] { ++rings; };
    screen_locate(page, 4, 6);
    screen_print(page, "\a\a", false);
    EXPECT_EQ(rings, 2);
    expect_cursor(4, 6, 0);
    // A glyph in colour 15 would lower this count. A space in background 0 would not, but the
    // cursor check above would catch it.
    EXPECT_EQ(extent_of(page, 0).count, 640 * 240);
}

TEST_F(TextLayer, CursorControlCodes)
{
    // Codes 10 and 13 act alike, going to column 1 of the next row. Left and right wrap between
    // rows inside rows 1 to 29 but stop at its two corners, while up and down stop at its edges.
    // On row 30 no code in the table leaves the row.
    const struct {
        const char* name;
        int row, column;
        char code;
        int row_after, column_after;
    } cases[] = {
        {"home", 12, 40, 11, 1, 1},
        {"line feed", 12, 40, 10, 13, 1},
        {"carriage return", 12, 40, 13, 13, 1},
        {"right", 12, 40, 28, 12, 41},
        {"right past the last column", 12, 80, 28, 13, 1},
        {"right at the end of the print area", 29, 80, 28, 29, 80},
        {"right on row 30", 30, 5, 28, 30, 6},
        {"left", 12, 40, 29, 12, 39},
        {"left from column 1", 12, 1, 29, 11, 80},
        {"left at the top left", 1, 1, 29, 1, 1},
        {"left at column 1 of row 30", 30, 1, 29, 30, 1},
        {"up", 12, 40, 30, 11, 40},
        {"up on the top row", 1, 40, 30, 1, 40},
        {"up on row 30", 30, 40, 30, 30, 40},
        {"down", 12, 40, 31, 13, 40},
        {"down on row 29", 29, 40, 31, 29, 40},
        {"down on row 30", 30, 40, 31, 30, 40},
    };
    for (const auto& c : cases) {
        Screen fresh = make_page(640, 240, mode_graphics, nullptr);
        screen_locate(fresh, c.row, c.column);
        screen_print(fresh, std::string(1, c.code), false);
        EXPECT_EQ(fresh.cursor_row, c.row_after) << c.name;
        EXPECT_EQ(fresh.cursor_column, c.column_after) << c.name;
        EXPECT_EQ(extent_of(fresh, 0).count, 640 * 240) << c.name << " drew something";
    }
}

TEST_F(TextLayer, FormFeedClearsThePage)
{
    screen_color(page, 15, 5);
    // The form feed erases "abc" and sends the cursor home in the middle of the string, so 'd' is
    // printed in the first cell.
    screen_print(page, "abc\fd", false);
    EXPECT_TRUE(cell_shows(page, 1, 1, 'd', 15, 5));
    // The page began in colour 0, so the two counts reach 640 * 240 only if the clear repainted
    // all of it in background 5.
    EXPECT_EQ(extent_of(page, 5).count + extent_of(page, 15).count, 640 * 240);
    expect_cursor(1, 2, 0);
}

TEST_F(TextLayer, LineEndAfterAControlCodeStillEndsTheLine)
{
    // The line feed moves to row 2 at once and leaves nothing pending, so the requested line end
    // adds a second move, to row 3.
    screen_print(page, "a\n", true);
    expect_cursor(3, 1, 0);
}

TEST_F(TextLayer, GraphicsInsideThePrintAreaScrollWithTheText)
{
    // y = 20 lies in row 20 / 8 + 1 = 3 and moves up one cell to y = 12; y = 235 lies in row 30,
    // which does not scroll.
    screen_pset(page, 10, 20, 42);   // text row 3
    screen_pset(page, 10, 235, 43);  // text row 30
    screen_locate(page, 29, 1);
    screen_print(page, "", true);
    EXPECT_EQ(page.at(10, 12), 42);
    EXPECT_EQ(page.at(10, 20), 0);
    EXPECT_EQ(page.at(10, 235), 43);
}
