// Points, lines, box outlines and filled boxes: exact pixels, clipping to the
// page, the two rounding rules, the graphics cursor and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "pixel_check.h"
#include "errors/error_state.h"
#include "screen/drawing.h"
#include "screen/line_clip.h"
#include "screen/plot.h"

namespace {

class Lines : public GraphicsPageTest {
protected:
    Frame expected{640, 240};

    void expect_cursor(float x, float y)
    {
        EXPECT_EQ(page.graphics_x, x);
        EXPECT_EQ(page.graphics_y, y);
    }
};

using Pixels = std::vector<std::pair<int, int>>;

}  // namespace

TEST_F(Lines, FullWidthLineStopsAtTheLastColumn)
{
    screen_line(page, 0, 100, 640, 100, 12);
    expected.fill_rect(0, 100, 639, 100, 12);
    EXPECT_TRUE(same_pixels(expected, page));
    expect_cursor(640, 100);
}

TEST_F(Lines, FilledBoxAcrossTheFullWidthFillsBothRows)
{
    screen_line(page, 0, 28, 640, 29, 50, LineShape::filled_box);
    expected.fill_rect(0, 28, 639, 29, 50);
    EXPECT_TRUE(same_pixels(expected, page));
}

TEST_F(Lines, FilledBoxWithReversedCornersAndClampedEdges)
{
    screen_line(page, 700, 250, 630.5f, 236.5f, 4, LineShape::filled_box);  // 630.5 -> 630, 236.5 -> 236
    expected.fill_rect(630, 236, 639, 239, 4);
    EXPECT_TRUE(same_pixels(expected, page));
}

TEST_F(Lines, FilledBoxWhollyOutsideDrawsNothing)
{
    screen_line(page, -20, 10, -1, 30, 4, LineShape::filled_box);
    screen_line(page, 10, 240, 30, 400, 4, LineShape::filled_box);
    EXPECT_TRUE(same_pixels(expected, page));
    expect_cursor(30, 400);
}

TEST_F(Lines, BoxOutlineDrawsTheFourEdgesOfTheRectangle)
{
    const float x = 100, y = 50;
    screen_line(page, x - 1, y - 1, x + 117, y + 14, 29, LineShape::box);
    // A 119 x 16 frame: columns 99 to 217, rows 49 to 64.
    expected.fill_rect(99, 49, 217, 49, 29);
    expected.fill_rect(99, 64, 217, 64, 29);
    expected.fill_rect(99, 49, 99, 64, 29);
    expected.fill_rect(217, 49, 217, 64, 29);
    EXPECT_TRUE(same_pixels(expected, page));
    expect_cursor(x + 117, y + 14);
}

TEST_F(Lines, BoxOutlineHalfOffThePageDrawsOnlyTheVisibleEdges)
{
    screen_line(page, 600, 200, 700, 300, 9, LineShape::box);
    expected.fill_rect(600, 200, 639, 200, 9);
    expected.fill_rect(600, 200, 600, 239, 9);
    EXPECT_TRUE(same_pixels(expected, page));
}

TEST_F(Lines, LinesWhollyBeyondOneEdgeDrawNothingButMoveTheCursor)
{
    const struct {
        float x1, y1, x2, y2;
    } cases[] = {
        {-10, 5, -3, 100},    // left
        {700, 5, 650, 200},   // right
        {5, -1, 600, -50},    // above
        {0, 240, 639, 900},   // below
        {-5, -5, -5, -5},     // a single point outside
    };
    for (const auto& c : cases) {
        screen_line(page, c.x1, c.y1, c.x2, c.y2, 7);
        EXPECT_TRUE(same_pixels(expected, page)) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
        expect_cursor(c.x2, c.y2);
    }
}

TEST_F(Lines, PointOutsideThePageIsNotDrawnButBecomesTheCursor)
{
    screen_pset(page, -0.6f, 100, 3);  // rounds to -1
    screen_pset(page, 639.5f, 100, 3); // rounds to 640
    screen_pset(page, 20, 239.6f, 3);  // rounds to 240
    EXPECT_TRUE(same_pixels(expected, page));
    expect_cursor(20, 239.6f);
}

TEST_F(Lines, EndPointsRoundHalvesToEven)
{
    const struct {
        float x, y;
        int px, py;
    } cases[] = {{2.5f, 3.5f, 2, 4}, {0.5f, 1.5f, 0, 2}, {10.49f, 10.51f, 10, 11}, {-0.5f, 239.5f, 0, 240}};
    for (const auto& c : cases) {
        Screen fresh = make_page(640, 240, mode_graphics, nullptr);
        screen_pset(fresh, c.x, c.y, 8);
        Frame want(640, 240);
        if (c.py < 240) want.at(c.px, c.py) = 8;
        EXPECT_TRUE(same_pixels(want, fresh)) << "pset " << c.x << "," << c.y;

        Screen line_page = make_page(640, 240, mode_graphics, nullptr);
        screen_line(line_page, c.x, c.y, c.x, c.y, 8);  // a single point through the line path
        EXPECT_TRUE(same_pixels(want, line_page)) << "line " << c.x << "," << c.y;
    }
}

TEST_F(Lines, InnerPixelsOfSlopedLinesRoundHalvesAwayFromZero)
{
    const struct {
        float x1, y1, x2, y2;
        Pixels pixels;
    } cases[] = {
        // slope 0.25: y = 0, .25, .5, .75, 1 -> the half goes up, not to the even 0
        {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
        // the same line drawn backwards: y = 1, .75, .5, .25, 0
        {4, 1, 0, 0, {{4, 1}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        // steep: x = 0, .5, 1
        {10, 0, 11, 2, {{10, 0}, {11, 1}, {11, 2}}},
        // end points rounded first (2.5 -> 2, 5.5 -> 6), then walked
        {2.5f, 5.5f, 6.5f, 5.5f, {{2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}}},
    };
    for (const auto& c : cases) {
        Screen fresh = make_page(640, 240, mode_graphics, nullptr);
        screen_line(fresh, c.x1, c.y1, c.x2, c.y2, 6);
        Frame want(640, 240);
        for (auto [x, y] : c.pixels) want.at(x, y) = 6;
        EXPECT_TRUE(same_pixels(want, fresh)) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

TEST_F(Lines, VerticalHorizontalAndSinglePointLines)
{
    screen_line(page, 30, 10, 30, 20, 1);
    screen_line(page, 50, 15, 40, 15, 2);
    screen_line(page, 60, 60, 60, 60, 3);
    expected.fill_rect(30, 10, 30, 20, 1);
    expected.fill_rect(40, 15, 50, 15, 2);
    expected.at(60, 60) = 3;
    EXPECT_TRUE(same_pixels(expected, page));
}

TEST_F(Lines, SegmentsCrossingTheBorderAreClippedOntoIt)
{
    screen_line(page, -10, -10, 20, 20, 5);      // enters at the top left corner
    screen_line(page, 100, -50, 100, 300, 6);    // crosses the page top to bottom
    screen_line(page, -100, 120, 800, 120, 7);   // crosses it left to right
    for (int i = 0; i <= 20; ++i) expected.at(i, i) = 5;
    expected.fill_rect(100, 0, 100, 239, 6);
    expected.fill_rect(0, 120, 639, 120, 7);
    EXPECT_TRUE(same_pixels(expected, page));
}

TEST_F(Lines, ColourIsCutToEightBitsAndDefaultsToTheForeground)
{
    screen_pset(page, 1, 1, 256 + 7);
    screen_line(page, 2, 2, 3, 2, 0x1234);
    page.foreground = 300;
    screen_pset(page, 5, 5);
    screen_line(page, 6, 6, 7, 6);
    expected.at(1, 1) = 7;
    expected.fill_rect(2, 2, 3, 2, 0x34);
    expected.at(5, 5) = 300 & 255;
    expected.fill_rect(6, 6, 7, 6, 300 & 255);
    EXPECT_TRUE(same_pixels(expected, page));
}

// Every drawn pixel lies within a pixel of the true segment, the pixels form
// an unbroken eight-connected path, and nothing is written off the page (the
// sanitizer build would catch that), for segments reaching far off the page.
TEST_F(Lines, RandomSegmentsStayOnTheTrueLineAndUnbroken)
{
    std::mt19937 generator(1234);
    std::uniform_real_distribution<float> coordinate(-2000, 2000);
    for (int round = 0; round < 400; ++round) {
        const float x1 = std::round(coordinate(generator)), y1 = std::round(coordinate(generator));
        const float x2 = std::round(coordinate(generator)), y2 = std::round(coordinate(generator));
        Screen fresh = make_page(640, 240, mode_graphics, nullptr);
        screen_line(fresh, x1, y1, x2, y2, 1);
        const double length = std::hypot(x2 - x1, y2 - y1);
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (fresh.at(x, y) != 1) continue;
                const double distance = std::fabs((x2 - x1) * (y1 - y) - (x1 - x) * (y2 - y1)) / length;
                ASSERT_LE(distance, 1.5) << "pixel " << x << "," << y << " of " << x1 << "," << y1 << " - " << x2
                                         << "," << y2;
                int neighbours = 0;
                for (int ny = std::max(0, y - 1); ny <= std::min(239, y + 1); ++ny)
                    for (int nx = std::max(0, x - 1); nx <= std::min(639, x + 1); ++nx)
                        neighbours += (nx != x || ny != y) && fresh.at(nx, ny) == 1;
                ASSERT_TRUE(neighbours > 0 || extent_of(fresh, 1).count == 1)
                    << "isolated pixel " << x << "," << y << " of " << x1 << "," << y1 << " - " << x2 << "," << y2;
            }
        }
    }
}

TEST_F(Lines, HugeAndUndefinedCoordinatesDrawNothing)
{
    const float huge = 1e30f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    screen_line(page, -huge, -huge, huge, huge, 1);
    screen_line(page, nan, 10, 20, nan, 1);
    screen_line(page, nan, nan, huge, -huge, 1, LineShape::box);
    screen_pset(page, nan, nan, 1);
    // Out of range and undefined values meet the grid as the most negative
    // integer, so every one of these lies off the page.
    EXPECT_TRUE(same_pixels(expected, page));
}

TEST_F(Lines, TextPageRefusesDrawingWithError5)
{
    Screen text_page = make_page(640, 400, mode_text, &errors);
    const Frame before(text_page);
    screen_pset(text_page, 1, 1, 4);
    EXPECT_EQ(errors.error_number.load(), error_code::illegal_function_call);
    errors.error_number = 0;
    screen_line(text_page, 1, 1, 9, 9, 4, LineShape::filled_box);
    EXPECT_EQ(errors.error_number.load(), error_code::illegal_function_call);
    EXPECT_TRUE(same_pixels(before, text_page));
    EXPECT_EQ(text_page.graphics_x, 320.0f);
}

TEST_F(Lines, NothingHappensWhileAnErrorIsPending)
{
    raise_error(errors, error_code::input_past_end);
    screen_pset(page, 1, 1, 4);
    screen_line(page, 1, 1, 9, 9, 4);
    screen_line(page, 1, 1, 9, 9, 4, LineShape::box);
    screen_line(page, 1, 1, 9, 9, 4, LineShape::filled_box);
    EXPECT_TRUE(same_pixels(expected, page));
    expect_cursor(320, 120);
    EXPECT_EQ(errors.error_number.load(), error_code::input_past_end);
}

namespace {

// A line drawn the general way: end points rounded, clipped to the view and
// walked pixel by pixel. Lines along a row or a column must give the same.
void walk_line(Screen& page, float x1, float y1, float x2, float y2, std::uint8_t colour)
{
    Segment segment{pixel_of(x1), pixel_of(y1), pixel_of(x2), pixel_of(y2)};
    if (clip_segment(segment, page.view)) walk_segment(page, segment, colour);
}

void walk_box(Screen& page, float x1, float y1, float x2, float y2, std::uint8_t colour)
{
    walk_line(page, x1, y1, x2, y1, colour);
    walk_line(page, x2, y1, x2, y2, colour);
    walk_line(page, x2, y2, x1, y2, colour);
    walk_line(page, x1, y2, x1, y1, colour);
}

}  // namespace

// Whole numbers take a shortcut onto the grid; it must agree with the
// general rounding everywhere, most of all near where it stops applying.
TEST(PixelOf, AgreesWithTheGeneralRounding)
{
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> values = {0.0f, -0.0f, 0.5f, -0.5f, 1.5f, -2.5f, 1e-40f, -1e-40f, 0x1p23f, 0x1p23f + 1,
                                 0x1p24f - 1, -(0x1p24f - 1), 0x1p24f, -0x1p24f, 0x1p24f + 2, 0x1p31f, -0x1p31f,
                                 0x1p32f, -0x1p32f, 1e30f, -1e30f, inf, -inf,
                                 std::numeric_limits<float>::quiet_NaN()};
    for (float v = -1000; v <= 1000; v += 0.25f) values.push_back(v);
    for (float v : {0.0f, 7.0f, -7.0f, 639.0f, 0x1p24f}) {
        values.push_back(std::nextafter(v, inf));
        values.push_back(std::nextafter(v, -inf));
    }
    for (float v : values) EXPECT_EQ(pixel_of(v), round_to_integer32(v)) << v;
}

// Rows and columns cut to a view smaller than the page, against pixels worked
// out by hand: the view is columns 100 to 199 and rows 50 to 119.
TEST_F(Lines, RowsAndColumnsStopAtTheEdgesOfASmallerView)
{
    const struct {
        const char* name;
        float x1, y1, x2, y2;
        bool drawn;
        int left, top, right, bottom;  // the pixels expected when drawn
    } cases[] = {
        {"row across the view", -5, 50, 700, 50, true, 100, 50, 199, 50},
        {"row backwards across the view", 700, 119, -5, 119, true, 100, 119, 199, 119},
        {"row from inside to beyond the right edge", 150, 80, 250, 80, true, 150, 80, 199, 80},
        {"row ending on the left edge", 20, 80, 100, 80, true, 100, 80, 100, 80},
        {"row ending one short of the left edge", 20, 80, 99, 80, false, 0, 0, 0, 0},
        {"row just above the view", 0, 49, 639, 49, false, 0, 0, 0, 0},
        {"row just below the view", 0, 120, 639, 120, false, 0, 0, 0, 0},
        {"row of one pixel inside", 120.4f, 60, 119.6f, 60, true, 120, 60, 120, 60},
        {"column across the view", 199, 300, 199, -3, true, 199, 50, 199, 119},
        {"column on the left edge", 100, 60, 100, 70, true, 100, 60, 100, 70},
        {"column just right of the view", 200, 0, 200, 239, false, 0, 0, 0, 0},
        {"column just left of the view", 99, 0, 99, 239, false, 0, 0, 0, 0},
        {"column from inside to beyond the bottom", 150, 100, 150, 1000, true, 150, 100, 150, 119},
        {"column ending one short of the top", 150, -40, 150, 49, false, 0, 0, 0, 0},
        {"half coordinates round to even first", 150.5f, 60.5f, 150.5f, 70.5f, true, 150, 60, 150, 70},
    };
    for (const auto& c : cases) {
        Screen fresh = make_page(640, 240, mode_graphics, nullptr);
        fresh.view = {100, 50, 199, 119};
        screen_line(fresh, c.x1, c.y1, c.x2, c.y2, 9);
        Frame want(640, 240);
        if (c.drawn) want.fill_rect(c.left, c.top, c.right, c.bottom, 9);
        EXPECT_TRUE(same_pixels(want, fresh)) << c.name;
    }
}

// Every line and box outline between corners taken from a set of awkward
// coordinates (off the page, negative, halves, on and beside the view's
// edges, huge, undefined), in several views, against the general walk. Each
// drawing goes over the last in a new colour, so the pages stay comparable.
TEST(LineShortcuts, MatchTheGeneralWalkForEveryPairOfEnds)
{
    const float huge = 1e30f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {-huge, -70, -0.5f, 0, 4.5f, 5, 9, 10, 11.5f, 30, 39, 40, 63, 64, 900, huge, nan};
    const ViewRect views[] = {{0, 0, 63, 39}, {10, 8, 40, 30}, {5, 5, 5, 5}, {0, 20, 63, 20}};
    for (const ViewRect& view : views) {
        Screen drawn = make_page(64, 40, mode_graphics, nullptr);
        drawn.view = view;
        Screen walked = drawn;
        int count = 0;
        for (float x1 : values)
            for (float y1 : values)
                for (float x2 : values)
                    for (float y2 : values) {
                        const auto colour = static_cast<std::uint8_t>(count++ % 255 + 1);
                        screen_line(drawn, x1, y1, x2, y2, colour);
                        walk_line(walked, x1, y1, x2, y2, colour);
                        ASSERT_EQ(drawn.pixels, walked.pixels)
                            << "line " << x1 << "," << y1 << " - " << x2 << "," << y2 << " in view " << view.x1
                            << "," << view.y1 << " - " << view.x2 << "," << view.y2;
                        screen_line(drawn, x1, y1, x2, y2, colour ^ 0x80, LineShape::box);
                        walk_box(walked, x1, y1, x2, y2, colour ^ 0x80);
                        ASSERT_EQ(drawn.pixels, walked.pixels)
                            << "box " << x1 << "," << y1 << " - " << x2 << "," << y2 << " in view " << view.x1
                            << "," << view.y1 << " - " << view.x2 << "," << view.y2;
                    }
    }
}
