// The window icon as a Windows icon file: its header, its colours, its rows
// from the bottom up and its inverted mask, and that the icon kept in
// backend_win32/ for the Windows build is the one the program draws.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "presentation/window_icon_file.h"
#include "screen/palette.h"

namespace {

std::uint32_t read32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

constexpr std::size_t image_at = 22;
constexpr std::size_t palette_at = image_at + 40;
constexpr std::size_t pixels_at = palette_at + 256 * 4;
constexpr std::size_t mask_at = pixels_at + 32 * 32;

}  // namespace

TEST(WindowIconFile, HeaderDescribesOneImageOf32By32In256Colours)
{
    const std::vector<std::uint8_t> file = window_icon_file(make_window_icon());
    ASSERT_EQ(file.size(), mask_at + 32 * 4);
    EXPECT_EQ(read32(file, 0), 0x00010000u);            // reserved 0, type 1 (icon)
    EXPECT_EQ(file[4], 1);                              // one image
    EXPECT_EQ(file[6], 32);                             // width
    EXPECT_EQ(file[7], 32);                             // height
    EXPECT_EQ(read32(file, 14), file.size() - image_at);  // the image's size
    EXPECT_EQ(read32(file, 18), image_at);              // where it starts
    EXPECT_EQ(read32(file, image_at + 8), 64u);         // colour rows and mask rows
    EXPECT_EQ(file[image_at + 14], 8);                  // bits a pixel
}

TEST(WindowIconFile, ColoursRowsAndMaskAreTheIcons)
{
    WindowIcon icon;
    icon.pixels[0] = 12;        // top left: bright red
    icon.pixels[31 * 32] = 14;  // bottom left: yellow
    icon.mask[0] = 0x80;        // only the top-left pixel is opaque
    const std::vector<std::uint8_t> file = window_icon_file(icon);
    // Palette entries are blue, green, red, 0 (the page keeps an opaque alpha on top).
    EXPECT_EQ(read32(file, palette_at + 12 * 4), default_palette[12] & 0x00FFFFFF);
    // The bottom row comes first.
    EXPECT_EQ(file[pixels_at], 14);
    EXPECT_EQ(file[pixels_at + 31 * 32], 12);
    // The file's mask marks transparent pixels.
    EXPECT_EQ(file[mask_at + 31 * 4], 0x7F);
    EXPECT_EQ(file[mask_at], 0xFF);
}

#ifdef BINGO_SOURCE_DIR
TEST(WindowIconFile, TheWindowsBuildsIconIsTheProgramsIcon)
{
    std::ifstream kept(BINGO_SOURCE_DIR "/backend_win32/bingo.ico", std::ios::binary);
    ASSERT_TRUE(kept) << "backend_win32/bingo.ico is missing; write it with bingo_write_icon";
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(kept), {}};
    EXPECT_EQ(bytes, window_icon_file(make_window_icon()))
        << "backend_win32/bingo.ico is out of date; write it again with bingo_write_icon";
}
#endif
