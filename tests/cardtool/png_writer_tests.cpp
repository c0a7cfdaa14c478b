// The PNG writer of the build (libpng's, or the zlib one that Windows uses;
// on Linux both are tested, the zlib one in png_writer_zlib_tests): each
// picture comes back pixel for pixel from an independent decoder, in an
// 8-bit RGB file whose chunks are in order; a size that does not match the
// pixels is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cardtool/tool/png_writer.h"
#include "tests/cardtool/png_pixels.h"

namespace {

enum class Fill { flat, stripes, noise };

// Flat colour and stripes compress to little; noise barely at all, and
// libpng then splits the image data over several IDAT chunks.
std::vector<std::uint8_t> picture_rgb(int width, int height, Fill fill)
{
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    std::mt19937 noise(12345);
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        const std::size_t pixel = i / 3;
        switch (fill) {
        case Fill::flat: rgb[i] = static_cast<std::uint8_t>(0x20 + i % 3 * 0x50); break;
        case Fill::stripes:
            rgb[i] = static_cast<std::uint8_t>((pixel / static_cast<std::size_t>(width) / 8 % 2 == 0 ? 0xFF : 0x11) ^
                                               pixel % 7 * 9);
            break;
        case Fill::noise: rgb[i] = static_cast<std::uint8_t>(noise()); break;
        }
    }
    return rgb;
}

std::string as_text(const std::vector<std::uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

struct PictureCase {
    const char* what;
    int width;
    int height;
    Fill fill;
};

TEST(PngWriter, EveryPictureComesBackPixelForPixel)
{
    for (const PictureCase& c : {
             PictureCase{"one pixel", 1, 1, Fill::flat},
             PictureCase{"odd width, one row", 7, 1, Fill::noise},
             PictureCase{"one column", 1, 9, Fill::stripes},
             PictureCase{"the card's size", 640, 240, Fill::stripes},
             PictureCase{"noise over many rows", 301, 203, Fill::noise},
         }) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> rgb = picture_rgb(c.width, c.height, c.fill);
        const EncodedPng png = encode_png(c.width, c.height, rgb);
        ASSERT_EQ(png.failure, "");
        const RgbPicture read = decode_png(as_text(png.bytes));
        ASSERT_EQ(read.error, "");
        EXPECT_EQ(read.width, c.width);
        EXPECT_EQ(read.height, c.height);
        EXPECT_TRUE(read.rgb == rgb) << "the pixels differ";
        ASSERT_GE(read.chunk_types.size(), 3u);
        EXPECT_EQ(read.chunk_types.front(), "IHDR");
        EXPECT_EQ(read.chunk_types.back(), "IEND");
        for (std::size_t i = 1; i + 1 < read.chunk_types.size(); ++i) {
            const std::string& type = read.chunk_types[i];
            EXPECT_TRUE(type == "sRGB" || type == "IDAT") << "chunk " << i << " is " << type;
        }
    }
}

TEST(PngWriter, FlatColourIsCompressed)
{
    const EncodedPng png = encode_png(640, 240, picture_rgb(640, 240, Fill::flat));
    ASSERT_EQ(png.failure, "");
    EXPECT_LT(png.bytes.size(), 640u * 240u * 3u / 100u);
}

TEST(PngWriter, ASizeThatDoesNotMatchThePixelsIsRefused)
{
    struct Refused {
        const char* what;
        int width;
        int height;
        std::size_t rgb_bytes;
    };
    for (const Refused& c : {
             Refused{"a byte short", 2, 2, 11},
             Refused{"a byte over", 2, 2, 13},
             Refused{"no width", 0, 2, 0},
             Refused{"negative height", 2, -1, 6},
         }) {
        SCOPED_TRACE(c.what);
        const EncodedPng png = encode_png(c.width, c.height, std::vector<std::uint8_t>(c.rgb_bytes, 0x40));
        EXPECT_EQ(png.failure, "the picture's size does not match its pixels");
        EXPECT_TRUE(png.bytes.empty());
    }
}

// The round trip above proves the writer's checksums only if the decoder
// checks them.
TEST(PngWriter, ADamagedFileIsNoticed)
{
    std::string file = as_text(encode_png(4, 4, picture_rgb(4, 4, Fill::noise)).bytes);
    const std::size_t image_data = file.find("IDAT");
    ASSERT_NE(image_data, std::string::npos);
    file[image_data + 6] = static_cast<char>(file[image_data + 6] ^ 0x01);
    EXPECT_EQ(decode_png(file).error, "bad CRC in chunk IDAT");
}

}  // namespace
