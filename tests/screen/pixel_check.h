#pragma once
// Helpers for pixel tests on an in-memory page: an expected frame built by
// hand or by a simple oracle, and a comparison that names the first wrong pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "errors/error_state.h"
#include "screen/screen.h"

struct Frame {
    int width;
    int height;
    std::vector<std::uint8_t> pixels;

    Frame(int w, int h, std::uint8_t colour = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, colour) {}
    explicit Frame(const Screen& screen) : width(screen.width), height(screen.height), pixels(screen.pixels) {}

    std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    void fill_rect(int x1, int y1, int x2, int y2, std::uint8_t colour)
    {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) at(x, y) = colour;
    }
};

inline ::testing::AssertionResult same_pixels(const Frame& expected, const Screen& actual)
{
    if (expected.width != actual.width || expected.height != actual.height) {
        return ::testing::AssertionFailure() << "page is " << actual.width << "x" << actual.height << ", expected "
                                             << expected.width << "x" << expected.height;
    }
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            if (expected.at(x, y) != actual.at(x, y)) {
                return ::testing::AssertionFailure()
                       << "first wrong pixel at (" << x << ", " << y << "): expected colour "
                       << int{expected.at(x, y)} << ", actual " << int{actual.at(x, y)};
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The bounding box of every pixel of one colour; empty when there is none.
struct Extent {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int count = 0;
};

inline Extent extent_of(const Screen& screen, std::uint8_t colour)
{
    Extent e;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            if (screen.at(x, y) != colour) continue;
            e.left = std::min(e.left, x);
            e.right = std::max(e.right, x);
            e.top = std::min(e.top, y);
            e.bottom = std::max(e.bottom, y);
            ++e.count;
        }
    }
    return e;
}

// A test on a fresh 640x240 graphics page with an error state of its own.
class GraphicsPageTest : public ::testing::Test {
protected:
    ErrorState errors;
    Screen page = make_page(640, 240, mode_graphics, &errors);
};
