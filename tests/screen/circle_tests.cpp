// Circles on the 5/6-aspect page: extents for the radii the program relies on,
// the exact outline of a small ball, symmetry, clipping and the graphics cursor.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "pixel_check.h"
#include "errors/error_state.h"
#include "screen/drawing.h"

namespace {

// Checks screen_circle by comparing whole pages rather than single pixels. A test draws on the
// fixture's page, paints the pixels it wants into expected and compares the two, so a stray pixel
// fails as surely as a lacking one. GoogleTest builds a new fixture for each test, so expected
// starts blank every time. Tests that need several independent drawings make their own pages with
// make_page.
class Circles : public GraphicsPageTest {
protected:
    Frame expected{640, 240};
};

// Draws a picture ('#' in the colour) with its top left corner at (left, top).
void draw_picture(Frame& frame, int left, int top, const std::vector<std::string>& rows, std::uint8_t colour)
{
    // Only '#' cells are written, so the other characters leave the frame as it was and rows may
    // differ in length.
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '#') frame.at(left + static_cast<int>(x), top + static_cast<int>(y)) = colour;
}

}  // namespace

// The page squeezes circles to 5/6 of their width: radius 10 reaches 10 columns sideways but 10 *
// 5 / 6 = 8.33, so 8 rows, up and down, giving rows 92 to 108 around row 100.
TEST_F(Circles, ExtentsFollowTheRadiusAndTheAspect)
{
    const struct {
        double radius;
        int left, top, right, bottom;
    } cases[] = {
        {10, 90, 92, 110, 108},
        {5, 95, 96, 105, 104},
        {-10, 90, 92, 110, 108},  // a negative radius draws as its absolute value
        {1, 99, 99, 101, 101},
        {0, 100, 100, 100, 100},
    };
    for (const auto& c : cases) {
        // A new page for each case keeps the extent of one circle from merging with that of the
        // last. The graphics cursor must end on the centre, not on the outline.
        Screen fresh = make_page(640, 240, mode_graphics, nullptr);
        screen_circle(fresh, 100, 100, c.radius, 14);
        const Extent e = extent_of(fresh, 14);
        EXPECT_EQ(e.left, c.left) << "radius " << c.radius;
        EXPECT_EQ(e.top, c.top) << "radius " << c.radius;
        EXPECT_EQ(e.right, c.right) << "radius " << c.radius;
        EXPECT_EQ(e.bottom, c.bottom) << "radius " << c.radius;
        EXPECT_EQ(fresh.graphics_x, 100.0f);
        EXPECT_EQ(fresh.graphics_y, 100.0f);
    }
}

TEST_F(Circles, NegativeRadiusDrawsExactlyTheSameAsPositive)
{
    // Fractional centre and radius are used so that a sign slip in any rounding step would show as
    // a moved pixel.
    Screen positive = make_page(640, 240, mode_graphics, nullptr);
    screen_circle(positive, 200.25, 77.75, 23.5, 9);
    screen_circle(page, 200.25, 77.75, -23.5, 9);
    EXPECT_TRUE(same_pixels(Frame(positive), page));
}

TEST_F(Circles, RadiusOneIsFourPixelsAroundTheCentre)
{
    // The vertical reach is 5/6 of a pixel, which rounds to 1, so the outline still has a pixel
    // above and below its open centre.
    screen_circle(page, 50, 60, 1, 3);
    expected.at(49, 60) = 3;
    expected.at(51, 60) = 3;
    expected.at(50, 59) = 3;
    expected.at(50, 61) = 3;
    EXPECT_TRUE(same_pixels(expected, page));
}

TEST_F(Circles, RadiusZeroIsTheCentrePixel)
{
    screen_circle(page, 50, 60, 0, 3);
    expected.at(50, 60) = 3;
    EXPECT_TRUE(same_pixels(expected, page));
}

TEST_F(Circles, RadiusSevenBallOutline)
{
    screen_circle(page, 100, 50, 7, 44);
    // The picture is 15 by 13 because the reach is 7 columns and 5.83, rounded to 6, rows. Its
    // corner is therefore 100 - 7 = 93 and 50 - 6 = 44.
    draw_picture(expected, 93, 44,
                 {
                     ".....#####.....",
                     "...##.....##...",
                     "..#.........#..",
                     ".#...........#.",
                     ".#...........#.",
                     "#.............#",
                     "#.............#",
                     "#.............#",
                     ".#...........#.",
                     ".#...........#.",
                     "..#.........#..",
                     "...##.....##...",
                     ".....#####.....",
                 },
                 44);
    EXPECT_TRUE(same_pixels(expected, page));
}

TEST_F(Circles, OutlinesAreSymmetricAndCloseToTheEllipse)
{
    // The radii run from 2 to 58 in steps of 3.5. Even the largest stays on the page around (320,
    // 120), so the mirrored positions 640 - x and 240 - y of a drawn pixel are valid too.
    for (double radius = 2; radius <= 60; radius += 3.5) {
        Screen fresh = make_page(640, 240, mode_graphics, nullptr);
        screen_circle(fresh, 320, 120, radius, 1);
        const double rx = radius, ry = radius * 5 / 6;
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (fresh.at(x, y) != 1) continue;
                ASSERT_EQ(fresh.at(640 - x, y), 1) << "no mirror of " << x << "," << y << " radius " << radius;
                ASSERT_EQ(fresh.at(x, 240 - y), 1) << "no mirror of " << x << "," << y << " radius " << radius;
                const double u = (x - 320) / rx, v = (y - 120) / ry;
                // Scaling by the two half axes turns the ellipse into a unit circle, so the
                // distance from 1, times the radius, measures the error in columns. With radius 2,
                // a pixel two rows above the centre has v = -1.2 and is 0.4 off.
                const double off = std::fabs(std::sqrt(u * u + v * v) - 1) * radius;
                ASSERT_LT(off, 1.6) << "pixel " << x << "," << y << " radius " << radius;
            }
        }
    }
}

TEST_F(Circles, CentreOnAHalfRoundsAwayFromZero)
{
    // The centre (300.5, 99.5) must land on (301, 100). Rounding halves to even would give 300 for
    // x, while y gives 100 under either rule, so x is what tells them apart. The cursor keeps the
    // unrounded centre.
    Screen shifted = make_page(640, 240, mode_graphics, nullptr);
    screen_circle(shifted, 301, 100, 6, 2);
    screen_circle(page, 300.5, 99.5, 6, 2);
    EXPECT_TRUE(same_pixels(Frame(shifted), page));
    EXPECT_EQ(page.graphics_x, 300.5f);
    EXPECT_EQ(page.graphics_y, 99.5f);
}

TEST_F(Circles, PartlyOffThePageIsClipped)
{
    screen_circle(page, 2, 237, 7, 5);
    Screen whole = make_page(640, 240, mode_graphics, nullptr);
    screen_circle(whole, 100, 100, 7, 5);
    // The visible part equals the matching part of the same circle drawn whole.
    for (int y = 230; y < 240; ++y)
        for (int x = 0; x < 10; ++x) expected.at(x, y) = whole.at(x + 98, y - 137);
    EXPECT_TRUE(same_pixels(expected, page));
}

TEST_F(Circles, WhollyOffThePageDrawsNothingButMovesTheCursor)
{
    // The first four circles miss the left, right, top and bottom edges in turn. The one at x =
    // 660, for instance, reaches back only to column 650, and the last column is 639.
    const struct {
        double x, y, radius;
    } cases[] = {{-20, 100, 10}, {660, 100, 10}, {300, -15, 10}, {300, 255, 10}, {-1e300, 5, 3}};
    for (const auto& c : cases) {
        screen_circle(page, c.x, c.y, c.radius, 5);
        EXPECT_TRUE(same_pixels(expected, page)) << c.x << "," << c.y;
        EXPECT_EQ(page.graphics_x, static_cast<float>(c.x));
        EXPECT_EQ(page.graphics_y, static_cast<float>(c.y));
    }
}

TEST_F(Circles, UndrawableRadiiDrawNothing)
{
    // Infinite, undefined and enormous radii must leave even a centre on the page unpainted.
    const double inf = std::numeric_limits<double>::infinity();
    for (double radius : {inf, -inf, std::numeric_limits<double>::quiet_NaN(), 1e18}) {
        screen_circle(page, 320, 120, radius, 5);
        EXPECT_TRUE(same_pixels(expected, page)) << radius;
    }
}

TEST_F(Circles, ColourDefaultsToTheForegroundAndIsCutToEightBits)
{
    // Radius 0 paints a single pixel, which isolates the colour. The low eight bits are kept:
    // 0x10A from the foreground becomes 0x0A, and the explicit 0x20B becomes 0x0B.
    page.foreground = 0x10A;
    screen_circle(page, 10, 10, 0);
    screen_circle(page, 20, 10, 0, 0x20B);
    expected.at(10, 10) = 0x0A;
    expected.at(20, 10) = 0x0B;
    EXPECT_TRUE(same_pixels(expected, page));
}

TEST_F(Circles, TextPageAndPendingErrorsRefuse)
{
    // The order matters here: the refused call on the text page records its error in the fixture's
    // errors, and that pending error is what makes the next call on the graphics page do nothing,
    // not even move the cursor.
    Screen text_page = make_page(640, 400, mode_text, &errors);
    screen_circle(text_page, 10, 10, 5, 4);
    EXPECT_EQ(errors.error_number.load(), error_code::illegal_function_call);
    EXPECT_EQ(extent_of(text_page, 4).count, 0);
    screen_circle(page, 10, 10, 5, 4);  // the error is still pending
    EXPECT_TRUE(same_pixels(expected, page));
    EXPECT_EQ(page.graphics_x, 320.0f);
}
