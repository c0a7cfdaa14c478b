// The default palette: every entry named in the palette's description, the
// black ends of the table, and the alpha byte of every entry.

#include <gtest/gtest.h>

#include "screen/palette.h"

namespace {

// Compares default_palette with fixed colours and checks that a page owns its palette. An Entry
// holds an index and a 24-bit colour; the tests add the alpha byte 0xFF on top, so entry 1 must
// read 0xFF0000AA. The last test goes through make_page to see how a page takes the table over.
struct Entry {
    int index;
    std::uint32_t rgb;
};

TEST(DefaultPalette, NamedEntriesHaveTheirColours)
{
    const Entry entries[] = {
        {0, 0x000000},   {1, 0x0000AA},   {6, 0xAA5500},   {7, 0xAAAAAA},   {8, 0x555555},
        {15, 0xFFFFFF},  {17, 0x141414},  {29, 0xCACACA},  {32, 0x0000FF},  {33, 0x4100FF},
        {34, 0x7D00FF},  {35, 0xBE00FF},  {44, 0xFFFF00},  {50, 0x00FF7D},  {64, 0xFF7D7D},
        {104, 0x000071}, {144, 0x397139}, {160, 0x715151}, {176, 0x000041}, {247, 0x2D3141},
        {255, 0x000000},
    };
    for (const Entry& e : entries) {
        EXPECT_EQ(default_palette[static_cast<std::size_t>(e.index)], 0xFF000000u | e.rgb) << "entry " << e.index;
    }
}

TEST(DefaultPalette, SixteenAndTheLastEightAreBlack)
{
    EXPECT_EQ(default_palette[16], 0xFF000000u);
    for (std::size_t i = 248; i < 256; ++i) EXPECT_EQ(default_palette[i], 0xFF000000u) << "entry " << i;
}

TEST(DefaultPalette, EveryEntryIsOpaque)
{
    for (std::size_t i = 0; i < default_palette.size(); ++i) {
        EXPECT_EQ(default_palette[i] >> 24, 0xFFu) << "entry " << i;
    }
}

TEST(DefaultPalette, ANewPageStartsWithACopyOfIt)
{
    Screen page = make_page(640, 240, mode_graphics, nullptr);
    EXPECT_EQ(page.palette, default_palette);
    // Entry 3 changes in the page alone; a palette shared with the table would make the next check
    // read 0.
    page.palette[3] = 0;
    EXPECT_NE(default_palette[3], 0u);
}

}  // namespace
