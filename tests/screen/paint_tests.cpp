// The four-connected flood fill against a plain breadth-first oracle: inside
// circle outlines, through diagonal gaps (it must not leak), from border
// pixels and from off the page; and its work storage is reused, not regrown.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <new>
#include <random>

#include "pixel_check.h"
#include "errors/error_state.h"
#include "screen/drawing.h"

namespace {

// Counts every allocation of the test binary while `counting` is on.
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

}  // namespace

// None of the replacements is inlined: GCC would otherwise see the malloc()
// and free() inside them and warn that they do not match the operators the
// code calls.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    if (counting.load()) ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

// The oracle: breadth-first, four neighbours, stops at the border colour only.
Frame oracle_fill(const Screen& page, int sx, int sy, std::uint8_t fill, std::uint8_t border)
{
    Frame frame(page);
    if (sx < 0 || sy < 0 || sx >= page.width || sy >= page.height || frame.at(sx, sy) == border) return frame;
    std::vector<bool> seen(frame.pixels.size());
    std::deque<std::pair<int, int>> queue{{sx, sy}};
    seen[static_cast<std::size_t>(sy) * page.width + sx] = true;
    while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        frame.at(x, y) = fill;
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (auto [nx, ny] : next) {
            if (nx < 0 || ny < 0 || nx >= page.width || ny >= page.height) continue;
            const std::size_t index = static_cast<std::size_t>(ny) * page.width + nx;
            if (seen[index] || frame.at(nx, ny) == border) continue;
            seen[index] = true;
            queue.emplace_back(nx, ny);
        }
    }
    return frame;
}

class Paint : public GraphicsPageTest {};

}  // namespace

TEST_F(Paint, FillInsideSameColourCirclesMatchesTheOracle)
{
    const struct {
        double x, y, radius;
    } cases[] = {
        {100, 100, 7}, {320, 120, 2}, {320, 120, 40}, {300.5, 99.5, 9},  // centre on halves
        {3, 3, 12},    {636, 236, 15}, {320, 120, 300},                  // clipped by the page
    };
    for (const auto& c : cases) {
        Screen fresh = make_page(640, 240, mode_graphics, nullptr);
        screen_line(fresh, 0, 0, 639, 239, 77);  // other colours are filled over
        screen_circle(fresh, c.x, c.y, c.radius, 12);
        const Frame want = oracle_fill(fresh, static_cast<int>(std::nearbyint(static_cast<float>(c.x))),
                                       static_cast<int>(std::nearbyint(static_cast<float>(c.y))), 12, 12);
        screen_paint_relative(fresh, 0, 0, 12);
        EXPECT_TRUE(same_pixels(want, fresh)) << "circle at " << c.x << "," << c.y << " radius " << c.radius;
    }
}

TEST_F(Paint, RadiusOneFillsOnlyTheCentre)
{
    screen_circle(page, 50, 50, 1, 9);
    screen_paint_relative(page, 0, 0, 9);
    EXPECT_EQ(extent_of(page, 9).count, 5);
    EXPECT_EQ(page.at(50, 50), 9);
}

TEST_F(Paint, DiagonalCornersDoNotLetTheFillOut)
{
    // A diamond whose outline pixels touch only at their corners.
    for (int dy = -6; dy <= 6; ++dy) {
        const int dx = 6 - std::abs(dy);
        screen_pset(page, static_cast<float>(50 + dx), static_cast<float>(40 + dy), 4);
        screen_pset(page, static_cast<float>(50 - dx), static_cast<float>(40 + dy), 4);
    }
    Frame want(page);
    for (int dy = -5; dy <= 5; ++dy)
        for (int dx = -(5 - std::abs(dy)); dx <= 5 - std::abs(dy); ++dx) want.at(50 + dx, 40 + dy) = 4;
    page.graphics_x = 50;
    page.graphics_y = 40;
    screen_paint_relative(page, 0, 0, 4);
    EXPECT_TRUE(same_pixels(want, page));
}

TEST_F(Paint, StartingOnTheBorderColourChangesNothing)
{
    screen_circle(page, 100, 100, 10, 6);
    const Frame before(page);
    screen_paint_relative(page, 10, 0, 6);  // (110, 100) lies on the outline
    EXPECT_TRUE(same_pixels(before, page));
    EXPECT_EQ(page.graphics_x, 110.0f);
}

TEST_F(Paint, StartingOffThePageDoesNothing)
{
    screen_circle(page, -50, 100, 10, 6);
    screen_paint_relative(page, 0, 0, 6);
    EXPECT_TRUE(same_pixels(Frame(640, 240), page));
    screen_paint_relative(page, 50, -200, 6);  // from (-50, 100) to (0, -100)
    EXPECT_TRUE(same_pixels(Frame(640, 240), page));
    EXPECT_EQ(page.graphics_x, 0.0f);
    EXPECT_EQ(page.graphics_y, -100.0f);
}

TEST_F(Paint, ADifferentBorderColourLetsTheFillCoverEverythingElse)
{
    screen_line(page, 10, 10, 40, 30, 2, LineShape::box);  // border
    screen_line(page, 20, 15, 30, 25, 8, LineShape::box);  // a frame in the fill colour inside
    screen_line(page, 12, 12, 14, 14, 3);                  // and some other colour
    const Frame want = oracle_fill(page, 25, 20, 8, 2);
    page.graphics_x = 25;
    page.graphics_y = 20;
    screen_paint_relative(page, 0, 0, 8, 2);
    EXPECT_TRUE(same_pixels(want, page));
    EXPECT_EQ(page.at(12, 12), 8);
    EXPECT_EQ(page.at(9, 9), 0);
}

TEST_F(Paint, RandomMazesMatchTheOracle)
{
    std::mt19937 generator(99);
    std::bernoulli_distribution wall(0.4);
    for (int round = 0; round < 20; ++round) {
        Screen fresh = make_page(640, 240, mode_graphics, nullptr);
        for (auto& pixel : fresh.pixels) pixel = wall(generator) ? 1 : static_cast<std::uint8_t>(generator() % 4 + 2);
        fresh.at(320, 120) = 2;
        const Frame want = oracle_fill(fresh, 320, 120, 9, 1);
        screen_paint_relative(fresh, 0, 0, 9, 1);
        ASSERT_TRUE(same_pixels(want, fresh)) << "maze " << round;
    }
}

TEST_F(Paint, WholePageFillAndNoAllocationAfterTheFirstFill)
{
    Screen small = make_page(640, 240, mode_graphics, nullptr);
    screen_circle(small, 320, 120, 1, 5);
    // The work storage lives as long as the process; ctest runs each test in a
    // process of its own, so this is the first fill there and may allocate.
    screen_paint_relative(small, 0, 0, 5);  // it touches one pixel

    counting = true;
    screen_paint_relative(page, 0, 0, 3, 200);  // every pixel: the widest generations there are
    screen_circle(page, 320, 120, 60, 5);
    screen_paint_relative(page, 0, 0, 7, 5);        // inside the circle
    screen_paint_relative(page, -320, -120, 8, 5);  // outside it, from the corner
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(page.at(320, 120), 7);
    EXPECT_EQ(page.at(0, 0), 8);
    EXPECT_EQ(extent_of(page, 3).count, 0);
}

TEST_F(Paint, WholePageFillFromACorner)
{
    page.graphics_x = 639;
    page.graphics_y = 239;
    screen_paint_relative(page, 0, 0, 3, 200);
    EXPECT_TRUE(same_pixels(Frame(640, 240, 3), page));
}

TEST_F(Paint, ColourDefaultsToTheForegroundAndTheBorderToTheFill)
{
    page.foreground = 0x105;
    screen_line(page, 10, 10, 20, 20, 5, LineShape::box);
    page.graphics_x = 15;
    page.graphics_y = 15;
    screen_paint_relative(page, 0, 0);
    EXPECT_EQ(extent_of(page, 5).count, 11 * 11);
}

TEST_F(Paint, TextPageAndPendingErrorsRefuse)
{
    Screen text_page = make_page(640, 400, mode_text, &errors);
    screen_paint_relative(text_page, 0, 0, 4);
    EXPECT_EQ(errors.error_number.load(), error_code::illegal_function_call);
    EXPECT_EQ(extent_of(text_page, 4).count, 0);
    screen_paint_relative(page, 1, 1, 4);
    EXPECT_EQ(extent_of(page, 4).count, 0);
    EXPECT_EQ(page.graphics_x, 320.0f);
}
