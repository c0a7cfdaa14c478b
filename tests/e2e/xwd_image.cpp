/*
 * Turns the bytes of an xwd dump into rows of 0xRRGGBB pixels, and cuts rectangles out of such
 * pictures. The header is read and checked first, because the sizes in it decide where the colour
 * table and the pixels lie. Then a lookup table is built for each colour channel, and each pixel
 * is split by the channel masks and put together again from the looked-up levels. Dumps of an
 * unsupported kind or with too few bytes throw before any pixel is read.
 */
#include "xwd_image.h"

#include <array>
#include <bit>
#include <stdexcept>
#include <string>

namespace {

// The header's 32-bit fields, in file order (X11 XWDFileHeader, version 7).
enum XwdField : std::size_t {
    // Each enumerator is the index of a 32-bit word in the file, so the order must not change.
    // field_count comes last and gives 25 words, or 100 bytes.
    header_size,
    file_version,
    pixmap_format,
    pixmap_depth,
    pixmap_width,
    pixmap_height,
    xoffset,
    byte_order,
    bitmap_unit,
    bitmap_bit_order,
    bitmap_pad,
    bits_per_pixel,
    bytes_per_line,
    visual_class,
    red_mask,
    green_mask,
    blue_mask,
    bits_per_rgb,
    colormap_entries,
    ncolors,
    window_width,
    window_height,
    window_x,
    window_y,
    window_bdr_width,
    field_count
};

constexpr std::size_t fixed_header_bytes = field_count * 4;
constexpr std::uint32_t supported_version = 7;
constexpr std::uint32_t z_pixmap = 2;
constexpr std::uint32_t true_color = 4;
constexpr std::uint32_t direct_color = 5;
constexpr std::uint32_t msb_first = 1;
constexpr std::size_t colour_entry_bytes = 12;  // pixel, red, green, blue, flags, pad
constexpr std::uint8_t do_red = 1, do_green = 2, do_blue = 4;  // which channels an entry sets

void require(bool condition, const std::string& what)
{
    if (!condition) throw std::runtime_error("xwd dump: " + what);
}

std::uint32_t big_endian_at(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return std::uint32_t{bytes[offset]} << 24 | std::uint32_t{bytes[offset + 1]} << 16 |
           std::uint32_t{bytes[offset + 2]} << 8 | std::uint32_t{bytes[offset + 3]};
}

// Reads one pixel value of `size` bytes in the image's own byte order.
std::uint32_t pixel_at(const std::uint8_t* bytes, std::size_t size, bool most_significant_first)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // The bytes 11 22 33 (hex) give 0x112233 with the most significant first and 0x332211
        // otherwise.
        const std::size_t shift = 8 * (most_significant_first ? size - 1 - i : i);
        value |= std::uint32_t{bytes[i]} << shift;
    }
    return value;
}

// How one colour channel's bits of a pixel become an 8-bit level. TrueColor
// widens the bits themselves; DirectColor looks them up in the window's
// colour map, which the dump carries as its colour table.
struct ChannelMap {
    std::uint32_t mask = 0;
    int shift = 0;
    std::vector<std::uint8_t> levels;  // by the channel's value
};

// Builds a table with one level for each value the mask can hold, scaled to 0..255 and rounded to
// nearest. Mask 0xF800 gives shift 11, width 5 and maximum 31, so value 16 becomes (4080 + 15) /
// 31 = 132. The mask must not be zero, or the division would be by zero.
ChannelMap linear_channel(std::uint32_t mask)
{
    ChannelMap map{mask, std::countr_zero(mask), {}};
    const int width = std::popcount(mask);
    const std::uint32_t maximum = (std::uint32_t{1} << width) - 1;
    for (std::uint32_t value = 0; value <= maximum; ++value) {
        map.levels.push_back(static_cast<std::uint8_t>((value * 255 + maximum / 2) / maximum));
    }
    return map;
}

// Overrides the levels with the colour table's entries for this channel.
void apply_colour_table(ChannelMap& map, std::span<const std::uint8_t> table, std::size_t count,
                        std::size_t level_offset, std::uint8_t flag)
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = i * colour_entry_bytes;
        // An entry may set only some channels; the others keep their linear level.
        if ((table[entry + 10] & flag) == 0) continue;
        // The entry's pixel field holds the bits of all three channels. With mask 0x00FF00, pixel
        // 0x050505 sets level 5 of green.
        const std::uint32_t value = (big_endian_at(table, entry) & map.mask) >> map.shift;
        map.levels[value] = table[entry + level_offset];  // the high byte of the 16-bit level
    }
}

std::uint32_t level(const ChannelMap& map, std::uint32_t pixel) { return map.levels[(pixel & map.mask) >> map.shift]; }

}  // namespace

Image xwd_parse(std::span<const std::uint8_t> dump)
{
    require(dump.size() >= fixed_header_bytes, "shorter than its header");
    std::uint32_t field[field_count];
    for (std::size_t i = 0; i < field_count; ++i) field[i] = big_endian_at(dump, i * 4);

    require(field[file_version] == supported_version, "version " + std::to_string(field[file_version]));
    // The header size may exceed the fixed fields, since it also counts the window name that
    // follows them.
    require(field[header_size] >= fixed_header_bytes, "header size too small");
    require(field[pixmap_format] == z_pixmap, "not a ZPixmap image");
    const bool direct = field[visual_class] == direct_color;
    require(field[visual_class] == true_color || direct, "not a TrueColor or DirectColor visual");
    const std::uint32_t bpp = field[bits_per_pixel];
    require(bpp == 24 || bpp == 32, "unsupported " + std::to_string(bpp) + " bits a pixel");
    // A zero mask would break the scaling in linear_channel, and the limit of 16 bits keeps a
    // channel's table to 65536 levels.
    for (XwdField mask : {red_mask, green_mask, blue_mask}) {
        require(field[mask] != 0 && std::popcount(field[mask]) <= 16, "unusable colour mask");
    }

    const std::size_t width = field[pixmap_width];
    const std::size_t height = field[pixmap_height];
    const std::size_t stride = field[bytes_per_line];
    const std::size_t pixel_bytes = bpp / 8;
    require(stride >= width * pixel_bytes, "rows shorter than the width");
    // The colour table is skipped for TrueColor too, where its entries are not used. A header of
    // 107 bytes and 256 colours put the first pixel at 107 + 3072 = 3179.
    const std::size_t data_offset = std::size_t{field[header_size]} + field[ncolors] * colour_entry_bytes;
    // The first test must come before the subtraction, which would wrap round if the offset lay
    // past the end. Dividing by the stride avoids a product that could overflow, and a stride of
    // 0, possible with width 0, is replaced by 1.
    require(data_offset <= dump.size() && (dump.size() - data_offset) / (stride ? stride : 1) >= height,
            "pixel data cut short");

    std::array<ChannelMap, 3> channels{linear_channel(field[red_mask]), linear_channel(field[green_mask]),
                                       linear_channel(field[blue_mask])};
    if (direct) {
        const auto table = dump.subspan(field[header_size], std::size_t{field[ncolors]} * colour_entry_bytes);
        apply_colour_table(channels[0], table, field[ncolors], 4, do_red);
        apply_colour_table(channels[1], table, field[ncolors], 6, do_green);
        apply_colour_table(channels[2], table, field[ncolors], 8, do_blue);
    }

    const bool msb = field[byte_order] == msb_first;
    Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.reserve(width * height);
    for (std::size_t y = 0; y < height; ++y) {
        // Rows are stepped by the stride, not the width, because they may end in padding.
        const std::uint8_t* row = dump.data() + data_offset + y * stride;
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint32_t pixel = pixel_at(row + x * pixel_bytes, pixel_bytes, msb);
            // The result is 0xRRGGBB wherever the masks placed the channels in the dump.
            image.pixels.push_back(level(channels[0], pixel) << 16 | level(channels[1], pixel) << 8 |
                                   level(channels[2], pixel));
        }
    }
    return image;
}

// Copies row by row: at x = 3 in a picture 10 wide, row 2 starts at pixel 23. The rectangle is not
// checked here; one reaching past the right edge would take in pixels of the next row.
Image image_crop(const Image& image, int x, int y, int width, int height)
{
    Image part{width, height, {}};
    part.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int row = y; row < y + height; ++row) {
        const auto start = image.pixels.begin() + static_cast<std::ptrdiff_t>(row) * image.width + x;
        part.pixels.insert(part.pixels.end(), start, start + width);
    }
    return part;
}
