// The end-to-end harness on its own, without a display: xwd dumps of every
// pixel layout it accepts, text read back from rendered cells, pixel
// comparison reports, the card's still picture compared without its
// animation, and child processes with their output and exit codes.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>

#include "card_view.h"
#include "process.h"
#include "screen/font.h"
#include "screen_reader.h"
#include "xwd_image.h"

namespace {

using namespace std::chrono_literals;

// ---- xwd dumps -------------------------------------------------------------

void put_big_endian(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    // The highest byte goes first, so 0x01020304 becomes 01 02 03 04. The header and the colour
    // table are written this way whatever byte order the pixels use.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// One way to lay out the same picture in a dump. The numbers go into the header that make_xwd
// builds, and the same values shape the pixel bytes, so the two agree.
struct XwdLayout {
    const char* name;
    std::uint32_t bits_per_pixel;
    std::uint32_t byte_order;  // 0 least significant byte first, 1 most
    std::uint32_t row_padding;  // bytes after each row
    std::uint32_t colour_entries;
    std::uint32_t visual_class = 4;  // TrueColor; 5 DirectColor
};

// A DirectColor colour table: entry i maps channel value i of each channel
// to level(i), as 16-bit levels with all three channels flagged.
std::vector<std::uint8_t> colour_table(std::uint32_t entries, const std::function<std::uint8_t(std::uint32_t)>& level)
{
    std::vector<std::uint8_t> table;
    for (std::uint32_t i = 0; i < entries; ++i) {
        // An entry takes 12 bytes: four for the pixel value, two for each channel, then flags and
        // a filler. With a level of 0xFE, entry 1 is 00 01 01 01, FE six times, 07 00.
        put_big_endian(table, i << 16 | i << 8 | i);
        for (int channel = 0; channel < 3; ++channel) {
            // Pushing the byte twice spreads an 8-bit level over 16 bits: 0x7F becomes 0x7F7F, so
            // either half gives the level back.
            table.push_back(level(i));
            table.push_back(level(i));
        }
        table.push_back(7);
        table.push_back(0);
    }
    return table;
}

// A dump as xwd writes it, of a picture given as 0xRRGGBB values.
std::vector<std::uint8_t> make_xwd(const XwdLayout& layout, int width, int height,
                                   const std::vector<std::uint32_t>& rgb,
                                   const std::function<std::uint8_t(std::uint32_t)>& level = nullptr)
{
    const std::string window_name = "test window";
    // The header size covers the 25 fields of four bytes, the name and its closing zero: 100 + 11
    // + 1 = 112.
    const std::uint32_t header_bytes = 100 + static_cast<std::uint32_t>(window_name.size()) + 1;
    const std::uint32_t pixel_bytes = layout.bits_per_pixel / 8;
    const std::uint32_t stride = width * pixel_bytes + layout.row_padding;
    const std::uint32_t fields[25] = {
        header_bytes, 7, 2, 24, std::uint32_t(width), std::uint32_t(height), 0, layout.byte_order, 32,
        layout.byte_order, 32, layout.bits_per_pixel, stride, layout.visual_class, 0xFF0000, 0xFF00, 0xFF, 8, 256,
        layout.colour_entries, std::uint32_t(width), std::uint32_t(height), 0, 0, 0};
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t field : fields) put_big_endian(bytes, field);
    bytes.insert(bytes.end(), window_name.begin(), window_name.end());
    bytes.push_back(0);
    if (level) {
        const std::vector<std::uint8_t> table = colour_table(layout.colour_entries, level);
        bytes.insert(bytes.end(), table.begin(), table.end());
    } else {
        // Without a level function the table is only filler, which a reader must step over by its
        // entry count; two entries make 24 bytes of 0xEE. With no entries nothing is added.
        bytes.resize(bytes.size() + layout.colour_entries * 12, 0xEE);
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t value = rgb[static_cast<std::size_t>(y * width + x)];
            for (std::uint32_t i = 0; i < pixel_bytes; ++i) {
                // For 24 bits with the most significant byte first the shifts run 16, 8, 0, so red
                // comes first; the other way they run 0, 8, 16 and blue comes first. With 32 bits
                // the extra byte is zero.
                const std::uint32_t shift = 8 * (layout.byte_order == 1 ? pixel_bytes - 1 - i : i);
                bytes.push_back(static_cast<std::uint8_t>(value >> shift));
            }
        }
        // Padding that is not zero shows up as wrong colours if a reader takes rows to be tightly
        // packed.
        bytes.resize(bytes.size() + layout.row_padding, 0xCC);
    }
    return bytes;
}

const XwdLayout xwd_layouts[] = {
    {"32 bits, LSB first", 32, 0, 0, 0},
    {"32 bits, MSB first", 32, 1, 0, 0},
    {"24 bits, LSB first, padded rows", 24, 0, 3, 0},
    {"24 bits, MSB first, with a colour table", 24, 1, 1, 2},
};

TEST(XwdParse, ReadsEveryPixelOfEachLayout)
{
    const int width = 5, height = 3;
    std::vector<std::uint32_t> picture;
    // Pixel 0 is 0xA55A01 and pixel 1 is 0xB57A31. All fifteen differ and stay within 24 bits, so
    // a pixel read from the wrong place shows.
    for (int i = 0; i < width * height; ++i) picture.push_back(0x102030u * static_cast<std::uint32_t>(i) ^ 0xA55A01);
    for (const XwdLayout& layout : xwd_layouts) {
        const std::vector<std::uint8_t> dump = make_xwd(layout, width, height, picture);
        const Image image = xwd_parse(dump);
        EXPECT_EQ(image.width, width) << layout.name;
        EXPECT_EQ(image.height, height) << layout.name;
        EXPECT_EQ(image.pixels, picture) << layout.name;
    }
}

TEST(XwdParse, TakesDirectColorLevelsFromTheColourTable)
{
    const XwdLayout direct{"DirectColor, 32 bits", 32, 0, 0, 256, 5};
    const std::vector<std::uint32_t> picture{0x000000, 0x0180FF, 0x102030};
    // Inverting each level makes the table matter: 0x0180FF must come out as 0xFE7F00, which a
    // reader that took the pixel bits as the colour would not give.
    const auto inverted = [](std::uint32_t i) { return static_cast<std::uint8_t>(255 - i); };
    const Image image = xwd_parse(make_xwd(direct, 3, 1, picture, inverted));
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0xFFFFFF, 0xFE7F00, 0xEFDFCF}));
}

TEST(XwdParse, RejectsWhatItCannotRead)
{
    const std::vector<std::uint32_t> picture(4, 0x123456);
    std::vector<std::uint8_t> cut = make_xwd(xwd_layouts[0], 2, 2, picture);
    cut.pop_back();
    EXPECT_THROW(xwd_parse(cut), std::runtime_error);

    std::vector<std::uint8_t> sixteen_bits = make_xwd(xwd_layouts[0], 2, 2, picture);
    // Fields are four bytes, high byte first, so field 11 has its low byte at offset 47; the edit
    // turns 32 into 16.
    sixteen_bits[11 * 4 + 3] = 16;  // bits_per_pixel
    EXPECT_THROW(xwd_parse(sixteen_bits), std::runtime_error);

    EXPECT_THROW(xwd_parse(std::vector<std::uint8_t>(40, 0)), std::runtime_error);
}

// ---- reading text ------------------------------------------------------------

Image blank_image(int columns, int rows, std::uint32_t colour)
{
    return Image{columns * 8, rows * 8, std::vector<std::uint32_t>(static_cast<std::size_t>(columns * rows * 64), colour)};
}

// Draws glyphs as the text layer does: foreground on set bits, background elsewhere.
void draw_text(Image& image, int row, int column, const std::string& text, std::uint32_t foreground,
               std::uint32_t background)
{
    // Rows and columns count from 1, so row 2, column 5 starts at pixel (32, 8). Nothing is
    // clipped: the text must fit within the image.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int left = (column - 1 + static_cast<int>(i)) * 8;
        const int top = (row - 1) * 8;
        // Without the cast, codes from 128 up would be negative where char is signed and would
        // index before the font.
        const auto code = static_cast<unsigned char>(text[i]);
        for (int y = 0; y < 8; ++y) {
            const std::uint8_t line = font_8x8[code * 8u + static_cast<unsigned>(y)];
            for (int x = 0; x < 8; ++x) {
                image.pixels[static_cast<std::size_t>((top + y) * image.width + left + x)] =
                    (line & (0x80 >> x)) ? foreground : background;
            }
        }
    }
}

TEST(ScreenReader, ReadsTextInAnyColourPair)
{
    struct Case {
        std::uint8_t foreground;
        std::uint8_t background;
    };
    const Case cases[] = {{15, 0}, {29, 0}, {50, 0}, {0, 15}, {72, 104}};
    const std::string text = "Bingo for Quest 1.0 by Ann, Seed is -42 {~}";
    for (const Case& c : cases) {
        Image image = blank_image(80, 3, palette_rgb(c.background));
        draw_text(image, 2, 5, text, palette_rgb(c.foreground), palette_rgb(c.background));
        // The text has 43 characters, so 4 spaces before it and 33 after it fill the 80 columns.
        const std::string expected = std::string(4, ' ') + text + std::string(80 - 4 - text.size(), ' ');
        EXPECT_EQ(image_read_row(image, 2), expected) << "colours " << +c.foreground << " on " << +c.background;
        EXPECT_EQ(image_read_row(image, 2, palette_rgb(c.background)), expected);
        EXPECT_EQ(image_read_text(image, 2, 5, 5, palette_rgb(c.background)), "Bingo");
    }
}

TEST(ScreenReader, ReadsTheWholeFontAgainstAKnownBackground)
{
    Image image = blank_image(32, 8, 0);
    for (int code = 0; code < 256; ++code) {
        draw_text(image, 1 + code / 32, 1 + code % 32, std::string(1, static_cast<char>(code)), 0xFFFFFF, 0);
    }
    for (int code = 0; code < 256; ++code) {
        // The background is given because a cell of one colour alone could be a blank or a solid
        // block.
        const std::optional<std::uint8_t> read = image_read_cell(image, 1 + code / 32, 1 + code % 32, 0u);
        ASSERT_TRUE(read) << "code " << code;
        // Codes that share a picture read as the one a program prints.
        const std::uint8_t shown = *read;
        for (int y = 0; y < 8; ++y) {
            EXPECT_EQ(font_8x8[shown * 8u + y], font_8x8[code * 8u + y]) << "code " << code << " read as " << +shown;
        }
    }
    EXPECT_EQ(image_read_cell(image, 2, 1, 0u), ' ') << "the blank picture reads as a space";
}

TEST(ScreenReader, MarksACellThatShowsNoGlyph)
{
    Image image = blank_image(4, 1, 0);
    draw_text(image, 1, 1, "ab", 0xFFFFFF, 0);
    image.pixels[3 * 8 + 2] = 0xFFFFFF;  // a stray dot in cell 4 only
    // Pixels (18, 5) and (19, 5) give cell 3 two more colours besides black, while a drawn glyph
    // has at most two in all.
    image.pixels[5 * image.width + 2 * 8 + 2] = 0x123456;
    image.pixels[5 * image.width + 2 * 8 + 3] = 0x654321;
    EXPECT_FALSE(image_read_cell(image, 1, 3));
    EXPECT_EQ(image_read_text(image, 1, 1, 4, 0u), std::string("ab") + unreadable_cell + unreadable_cell);
    EXPECT_EQ(trim_right("ab  \x1A \x1A"), "ab");
    EXPECT_FALSE(image_read_cell(image, 1, 5)) << "outside the image";
}

TEST(ScreenReader, ReadsTheCardCellsAtTheirTextPositions)
{
    Image image = blank_image(80, 30, 0);
    std::array<std::string, 25> card;
    for (int n = 1; n <= 25; ++n) {
        card[static_cast<std::size_t>(n - 1)] = "Objective " + std::to_string(n);
        // Cell 13 goes to row 16, column 34, which is pixel (264, 120), the same place that
        // cell_ink reads from.
        const int row = 6 + 5 * ((n - 1) / 5);
        const int column = 2 + 16 * ((n - 1) % 5);
        draw_text(image, row, column, card[static_cast<std::size_t>(n - 1)], palette_rgb(29), 0);
    }
    // A cursor frame line crossing the end of cell 13's text area.
    for (int y = 34 + 80; y <= 53 + 80; ++y) image.pixels[static_cast<std::size_t>(y * image.width + 124 + 256)] = 0xFF0000;
    // The line at x = 380 crosses the 15th character of cell 13, while "Objective 13" has only 12,
    // so the expected text stays whole.
    EXPECT_EQ(image_read_card(image), card);
}

TEST(PixelCompare, ReportsTheFirstWrongPixelWithBothColours)
{
    Image image = blank_image(2, 2, 0x0000AA);
    // This pixel is (9, 5) and the next one is (1, 7); row order makes this one the answer,
    // although a scan by columns would meet the other earlier.
    image.pixels[5 * image.width + 9] = 0x00AA00;
    image.pixels[7 * image.width + 1] = 0xAA0000;
    const auto mismatch = image_first_mismatch(image, [](int, int) { return palette_rgb(1); });
    ASSERT_TRUE(mismatch);
    EXPECT_EQ(describe(*mismatch), "pixel (9, 5): expected #0000AA, got #00AA00");
    EXPECT_FALSE(image_first_mismatch(blank_image(2, 2, 0xFFFFFF), [](int, int) { return palette_rgb(15); }));
}

// ---- the card's still picture -------------------------------------------------

std::string hex_rgb(std::uint32_t rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "%06X", rgb);
    return text;
}

// A card screen as the program draws it: grid lines in the settled shade,
// the two stripes in a shade of their own (each band one grey, the lower
// stripe mirroring the upper), and the cursor frame resting on `cell` in one
// pulse colour.
Image card_picture(std::uint8_t stripe_level, std::uint8_t frame_colour, int cell = 13)
{
    Image image = blank_image(80, 30, 0);
    const auto set = [&](int x, int y, std::uint8_t colour) {
        image.pixels[static_cast<std::size_t>(y * image.width + x)] = palette_rgb(colour);
    };
    for (int y = 30; y < 220; ++y) {
        for (const int x : {0, 128, 256, 384, 512, 639}) set(x, y, 240);
    }
    for (int band = 0; band < 5; ++band) {
        // Level 12 gives greys 17, 18, 18, 19, 20 from band 0 to band 4; levels up to 47 stay
        // within the 16..31 that the stripe check accepts.
        const auto grey = static_cast<std::uint8_t>(16 + stripe_level / (7 - band));
        for (int row = 0; row < 2; ++row) {
            for (int x = 0; x < 640; ++x) {
                set(x, 20 + 2 * band + row, grey);
                set(x, 228 - 2 * band + row, grey);
            }
        }
    }
    // Cell 13 puts the frame at (258, 114) to (380, 133). The place is worked out here again, not
    // taken from card_view, so a slip in either one shows as a mismatch.
    const int left = 2 + 128 * ((cell - 1) % 5);
    const int top = 34 + 40 * ((cell - 1) / 5);
    for (int inset = 0; inset < 3; ++inset) {
        for (int x = left + inset; x <= left + 122 - inset; ++x) {
            set(x, top + inset, frame_colour);
            set(x, top + 19 - inset, frame_colour);
        }
        for (int y = top + inset; y <= top + 19 - inset; ++y) {
            set(left + inset, y, frame_colour);
            set(left + 122 - inset, y, frame_colour);
        }
    }
    return image;
}

TEST(CardStillPicture, LeavesTheAnimationOutAndCatchesEverythingElse)
{
    struct Case {
        const char* what;
        Image actual;
        bool agrees;
    };
    const Image expected = card_picture(12, 230);
    Image grid_pixel = card_picture(9, 225);
    grid_pixel.pixels[100 * 640 + 128] = palette_rgb(29);
    // This check has to come before the picture is moved into the table of cases, after which
    // grid_pixel no longer holds its pixels.
    EXPECT_EQ(card_still_mismatch(expected, grid_pixel, 13),
              "pixel (128, 100): expected #" + hex_rgb(palette_rgb(240)) + ", got #" + hex_rgb(palette_rgb(29)));
    Image broken_stripe = card_picture(9, 225);
    // Pixel (300, 24) is in band 2, where the rest of the row is grey 17; 30 is also a permitted
    // grey, so only the uneven row gives it away.
    broken_stripe.pixels[24 * 640 + 300] = palette_rgb(30);
    Image unmirrored = card_picture(9, 225);
    // Row 228 mirrors row 20, whose grey is 17. It is made 31 across its full width, so it is even
    // in itself and fails only as a mirror.
    for (int x = 0; x < 640; ++x) unmirrored.pixels[228 * 640 + x] = palette_rgb(31);
    const Case cases[] = {
        {"another stripe shade and frame pulse", card_picture(9, 225), true},
        {"a grid pixel", std::move(grid_pixel), false},
        {"a stripe row of two greys", std::move(broken_stripe), false},
        {"a lower stripe that does not mirror the upper", std::move(unmirrored), false},
        {"the frame on another cell", card_picture(12, 230, 14), false},
        {"another size", blank_image(80, 31, 0), false},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> mismatch = card_still_mismatch(expected, c.actual, 13);
        EXPECT_EQ(!mismatch, c.agrees) << c.what << ": " << mismatch.value_or("agrees");
    }
}

// ---- processes ---------------------------------------------------------------

TEST(Processes, CaptureOutputErrorsAndExitCode)
{
    // The word is added to the current environment, so the child keeps PATH and the other
    // variables.
    Environment environment = environment_current();
    environment["BINGO_HARNESS_WORD"] = "hello";
    Process process =
        process_start("sh", {"-c", "echo \"$BINGO_HARNESS_WORD\"; echo two; echo oops >&2; exit 7"}, environment);
    EXPECT_EQ(process_wait(process, 10s), 7);
    EXPECT_EQ(process_output(process), "hello\ntwo\n");
    EXPECT_EQ(process_errors(process), "oops\n");
    EXPECT_EQ(process_next_line(process, 1, 1s), "two");
    EXPECT_EQ(process_next_line(process, 2, 10ms), std::nullopt);
}

TEST(Processes, WaitTimesOutAndKillEndsTheChild)
{
    Process process = process_start("sleep", {"30"}, environment_current());
    // A timeout leaves the child running; it is the kill below that ends it.
    EXPECT_EQ(process_wait(process, 50ms), std::nullopt);
    EXPECT_TRUE(process_running(process));
    process_kill(process);
    EXPECT_FALSE(process_running(process));
    // Death by a signal is reported as shells do, 128 plus the signal's number: SIGKILL is 9,
    // hence 137.
    EXPECT_EQ(process.exit_code, 128 + 9);
}

TEST(Processes, FindsALineWrittenLater)
{
    Process process = process_start("sh", {"-c", "echo first; sleep 0.2; echo 'GetKeyState(38) = 8000'"},
                                    environment_current());
    const auto found = process_find_line(
        process, 0, [](const std::string& line) { return line.find("8000") != std::string::npos; }, 10s);
    EXPECT_EQ(found, std::size_t{1});
}

TEST(Processes, CommandsThatFailOrHangThrow)
{
    EXPECT_EQ(command_output("sh", {"-c", "printf ok"}), "ok");
    EXPECT_THROW(command_output("sh", {"-c", "exit 3"}), std::runtime_error);
    // The child would sleep for 30 seconds, so it is the limit of 50 ms that makes this throw.
    EXPECT_THROW(command_run("sleep", {"30"}, 50ms), std::runtime_error);
    EXPECT_THROW(process_start("/nonexistent/program", {}, environment_current()), std::runtime_error);
}

}  // namespace
