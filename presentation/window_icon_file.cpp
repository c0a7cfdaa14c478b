#include "presentation/window_icon_file.h"

#include "screen/palette.h"

namespace {

constexpr std::uint32_t directory_size = 6;
constexpr std::uint32_t entry_size = 16;
constexpr std::uint32_t header_size = 40;
constexpr std::uint32_t palette_size = 256 * 4;
constexpr std::uint32_t pixels_size = window_icon_size * window_icon_size;
// One bit a pixel, each row padded to four bytes (32 pixels are exactly 4).
constexpr std::uint32_t mask_row_size = window_icon_size / 8;
constexpr std::uint32_t mask_size = mask_row_size * window_icon_size;
constexpr std::uint32_t image_size = header_size + palette_size + pixels_size + mask_size;

void put16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void put_directory(std::vector<std::uint8_t>& out)
{
    put16(out, 0);  // reserved
    put16(out, 1);  // an icon, not a cursor
    put16(out, 1);  // one image
    out.push_back(window_icon_size);
    out.push_back(window_icon_size);
    out.push_back(0);  // 256 colours
    out.push_back(0);  // reserved
    put16(out, 1);     // colour planes
    put16(out, 8);     // bits a pixel
    put32(out, image_size);
    put32(out, directory_size + entry_size);
}

// The image's bitmap header: its height counts the colour rows and the mask's.
void put_bitmap_header(std::vector<std::uint8_t>& out)
{
    put32(out, header_size);
    put32(out, window_icon_size);
    put32(out, window_icon_size * 2);
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);  // uncompressed
    put32(out, pixels_size + mask_size);
    put32(out, 0);
    put32(out, 0);
    put32(out, 256);
    put32(out, 0);
}

void put_palette(std::vector<std::uint8_t>& out)
{
    for (const std::uint32_t colour : default_palette) {
        out.push_back(static_cast<std::uint8_t>(colour));        // blue
        out.push_back(static_cast<std::uint8_t>(colour >> 8));   // green
        out.push_back(static_cast<std::uint8_t>(colour >> 16));  // red
        out.push_back(0);
    }
}

}  // namespace

std::vector<std::uint8_t> window_icon_file(const WindowIcon& icon)
{
    std::vector<std::uint8_t> out;
    out.reserve(directory_size + entry_size + image_size);
    put_directory(out);
    put_bitmap_header(out);
    put_palette(out);
    // Bitmaps run from the bottom row up.
    for (int row = window_icon_size - 1; row >= 0; --row) {
        const auto* first = icon.pixels.data() + row * window_icon_size;
        out.insert(out.end(), first, first + window_icon_size);
    }
    // The icon's mask marks the transparent pixels, the opposite of ours.
    for (int row = window_icon_size - 1; row >= 0; --row) {
        for (std::uint32_t byte = 0; byte < mask_row_size; ++byte) {
            out.push_back(static_cast<std::uint8_t>(~icon.mask[row * mask_row_size + byte]));
        }
    }
    return out;
}
