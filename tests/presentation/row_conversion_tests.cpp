// The presenter's row work on its own: the changed areas a single pixel's
// change makes, and widening an area of a 32-bit picture into blocks, for an
// output that shows the picture at a factor itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "presentation/row_conversion.h"

namespace {

// Any change of a pixel, in any bit and at any column of the eight compared
// at a time, is one changed area of that pixel alone.
TEST(ChangedAreas, EveryBitOfEveryColumnIsSeen)
{
    constexpr std::uint16_t width = 21;  // two words of eight and five columns over
    constexpr std::uint16_t height = 10;
    std::vector<std::uint8_t> saved(width * height);
    for (std::size_t i = 0; i < saved.size(); ++i) saved[i] = static_cast<std::uint8_t>(i * 37);
    const Palette palette{};
    for (int x = 0; x < width; ++x) {
        for (int bit = 0; bit < 8; ++bit) {
            std::vector<std::uint8_t> pixels = saved;
            pixels[static_cast<std::size_t>(9 * width + x)] ^= static_cast<std::uint8_t>(1 << bit);
            const FrameView page{width, height, mode_graphics, pixels, palette};
            EXPECT_EQ(changed_areas(page, {saved, width, height}), (std::vector<PixelArea>{{x, 9, 1, 1}}))
                << "column " << x << ", bit " << bit;
        }
    }
    const FrameView unchanged{width, height, mode_graphics, saved, palette};
    EXPECT_TRUE(changed_areas(unchanged, {saved, width, height}).empty());
}

TEST(WidenArea, EachPixelOfTheAreaBecomesABlockAndNothingElseIsWritten)
{
    constexpr int width = 20;
    constexpr int height = 12;
    std::vector<std::uint32_t> picture(width * height);
    for (int i = 0; i < width * height; ++i) picture[static_cast<std::size_t>(i)] = 0x010000u * i + 7u;
    struct Case {
        PixelArea area;
        int scale;
    };
    const Case cases[] = {
        {{3, 2, 5, 4}, 1},  {{3, 2, 5, 4}, 2},   {{0, 0, 20, 12}, 3}, {{19, 11, 1, 1}, 4},
        {{7, 5, 2, 3}, 5},  // above the factors written out one by one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", area at " << c.area.left << "," << c.area.top);
        const int target_width = c.area.width * c.scale;
        const int target_height = c.area.height * c.scale;
        constexpr std::uint32_t untouched = 0xDEADBEEF;
        // One row more, which must stay untouched.
        std::vector<std::uint32_t> target(static_cast<std::size_t>(target_width) * (target_height + 1), untouched);
        widen_area(picture.data(), width, c.area, c.scale, target.data());
        for (int y = 0; y < target_height; ++y) {
            for (int x = 0; x < target_width; ++x) {
                const int source = (c.area.top + y / c.scale) * width + c.area.left + x / c.scale;
                ASSERT_EQ(target[static_cast<std::size_t>(y * target_width + x)],
                          picture[static_cast<std::size_t>(source)])
                    << "at " << x << "," << y;
            }
        }
        for (int x = 0; x < target_width; ++x) {
            EXPECT_EQ(target[static_cast<std::size_t>(target_height * target_width + x)], untouched);
        }
    }
}

}  // namespace
