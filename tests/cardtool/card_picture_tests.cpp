// The card as a picture: the play screen the program draws once the cursor
// frame rests on the centre cell, read back from the PNG file the tool
// writes and held against the page the program's own play passes draw.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "app/play_screen.h"
#include "cardtool/card_picture.h"
#include "cardtool/card_source.h"
#include "cardtool/tool/run_tool.h"
#include "screen/font.h"
#include "screen/palette.h"
#include "tests/app/headless_bingo.h"
#include "tests/cardtool/png_pixels.h"

namespace {

const std::filesystem::path lists_dir =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "lists";

constexpr int width = 640;
constexpr int height = 240;

std::uint32_t pixel(const std::vector<std::uint8_t>& rgb, int x, int y)
{
    const std::size_t at = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 3;
    return 0xFF000000u | rgb[at] << 16 | rgb[at + 1] << 8 | rgb[at + 2];
}

// The first pixel of glyph `code` that the font inks, drawn at text row `row`, column `column`.
std::pair<int, int> first_ink(unsigned char code, int row, int column)
{
    for (int y = 0; y < glyph_height; ++y) {
        const std::uint8_t bits = font_8x8[static_cast<std::size_t>(code * glyph_height + y)];
        for (int x = 0; x < 8; ++x) {
            if ((bits & (0x80 >> x)) != 0) return {(column - 1) * 8 + x, (row - 1) * 8 + y};
        }
    }
    return {-1, -1};
}

TEST(CardPicture, ThePngIsThePlayScreenOfTheCard)
{
    const std::string list = (lists_dir / "puzzle.txt").string();
    const std::filesystem::path file = scratch_dir("picture") / "card.png";
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> arguments = {list, "7", "--png", file.string()};
    ASSERT_EQ(run_tool(arguments, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "");

    std::ifstream raw(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[24], 8) << "bit depth";
    EXPECT_EQ(bytes[25], 2) << "colour type RGB";
    EXPECT_LT(bytes.size(), std::size_t{width * height * 3 / 10}) << "compressed";

    const RgbPicture picture = read_png_file(file);
    ASSERT_EQ(picture.error, "");
    ASSERT_EQ(picture.width, width);
    ASSERT_EQ(picture.height, height);

    CardSource source;
    card_source_load(source, list);
    const auto& card = card_source_deal(source, 7);
    const Screen page = play_screen_picture(card);
    EXPECT_TRUE(picture.rgb == page_rgb(page)) << "the file holds another page";

    // Cell 1's text in the cell colour, the grid faded in, the frame on cell 13.
    const TextPlace cell1 = cell_text_place(1);
    const auto [text_x, text_y] = first_ink(static_cast<unsigned char>(card[0].text[0]), cell1.row, cell1.column);
    EXPECT_EQ(pixel(picture.rgb, text_x, text_y), default_palette[29]);
    EXPECT_EQ(pixel(picture.rgb, 128, 100), default_palette[240]);
    EXPECT_EQ(pixel(picture.rgb, 300, 64), default_palette[240]);
    const PixelPlace rest = cursor_rest(13);
    const std::uint32_t frame = pixel(picture.rgb, rest.x - 3, rest.y - 3);
    EXPECT_NE(frame, default_palette[0]);
    EXPECT_EQ(pixel(picture.rgb, rest.x + 119, rest.y + 16), frame);
    EXPECT_EQ(pixel(picture.rgb, cursor_rest(1).x - 3, cursor_rest(1).y - 3), default_palette[0]);
}

// The animation runs from the program's start, so its stripes and the
// frame's pulse differ; everything else is what a whole run shows.
bool animated(int x, int y)
{
    const PixelPlace rest = cursor_rest(13);
    const bool stripe = (y >= 20 && y <= 29) || (y >= 220 && y <= 229);
    const bool frame = x >= rest.x - 3 && x <= rest.x + 119 && y >= rest.y - 3 && y <= rest.y + 16;
    return stripe || frame;
}

TEST(CardPicture, AWholeRunShowsTheSamePlayScreen)
{
    const std::string list = (lists_dir / "platformer.txt").string();
    HeadlessBingo bingo;
    std::uint32_t at = type_text(bingo, 4000, list + "\r");
    at = type_text(bingo, at + 100, "555\r");
    bingo.script.push_back({at + 1500, key_space});
    bingo.script.push_back({at + 4000, key_escape});
    std::optional<Screen> shown;
    // A frame is shown with the state of the pass after it: the pass in which
    // the frame comes to rest on a faded-in grid, where the picture stops
    // too, is shown with the second such state.
    int settled_frames = 0;
    bingo.on_frame = [&](const Screen& frame, const BingoApp& app) {
        if (app.phase != AppPhase::PlayScreen || shown) return;
        const PixelPlace rest = cursor_rest(13);
        const bool settled = app.grid_shade <= 240 && app.cursor_x == rest.x && app.cursor_y == rest.y;
        settled_frames = settled ? settled_frames + 1 : 0;
        if (settled_frames == 2) shown = frame;
    };
    ASSERT_TRUE(run_whole(bingo));
    ASSERT_TRUE(shown) << "the run never showed the resting frame";

    const Screen picture = play_screen_picture(bingo.app.card);
    const std::vector<std::uint8_t> expected = page_rgb(*shown);
    const std::vector<std::uint8_t> drawn = page_rgb(picture);
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!animated(x, y) && pixel(drawn, x, y) != pixel(expected, x, y)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
