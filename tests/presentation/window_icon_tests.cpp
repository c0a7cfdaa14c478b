// The built-in window icon: its mask marks exactly the painted pixels, most
// significant bit first, and it uses the card's colours.

#include <gtest/gtest.h>

#include "presentation/window_icon.h"

namespace {

bool opaque(const WindowIcon& icon, int x, int y)
{
    const int index = y * window_icon_size + x;
    return (icon.mask[static_cast<std::size_t>(index / 8)] & (0x80 >> (index % 8))) != 0;
}

std::uint8_t colour(const WindowIcon& icon, int x, int y)
{
    return icon.pixels[static_cast<std::size_t>(y * window_icon_size + x)];
}

TEST(WindowIcon, CornersAreTransparentAndTheCardIsOpaque)
{
    const WindowIcon icon = make_window_icon();
    EXPECT_FALSE(opaque(icon, 0, 0));
    EXPECT_FALSE(opaque(icon, 31, 0));
    EXPECT_FALSE(opaque(icon, 0, 31));
    EXPECT_TRUE(opaque(icon, 1, 1));   // the card's top left corner
    EXPECT_TRUE(opaque(icon, 25, 24)); // the middle of the ball
}

TEST(WindowIcon, MaskBitsRunMostSignificantFirst)
{
    const WindowIcon icon = make_window_icon();
    // Row 1 starts with one transparent pixel, then 23 of the card's edge.
    EXPECT_EQ(icon.mask[4], 0x7F);
    EXPECT_EQ(icon.mask[5], 0xFF);
    EXPECT_EQ(icon.mask[7], 0x00);
}

TEST(WindowIcon, PaintsTheCardsColours)
{
    const WindowIcon icon = make_window_icon();
    EXPECT_EQ(colour(icon, 1, 1), 0);    // black edge
    EXPECT_EQ(colour(icon, 5, 4), 12);   // red header band
    EXPECT_EQ(colour(icon, 3, 9), 1);    // a marked cell
    EXPECT_EQ(colour(icon, 7, 9), 15);   // an unmarked cell
    EXPECT_EQ(colour(icon, 22, 24), 14); // the ball
}

}  // namespace
