#include "cardtool/tool/png_writer.h"

#include <zlib.h>

#include <array>
#include <limits>
#include <string_view>

namespace {

constexpr std::array<std::uint8_t, 8> png_signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// IHDR after the width and height: 8 bits a sample, colour type 2 (RGB),
// compression method 0 (deflate), filter method 0 (a filter type byte leads
// each row), no interlace.
constexpr std::array<std::uint8_t, 5> rgb_header_tail = {8, 2, 0, 0, 0};

// The sRGB chunk's rendering intent, 0 (perceptual), as libpng writes it:
// the pixels are sRGB colours, so viewers show both writers' files alike.
constexpr std::uint8_t srgb_perceptual = 0;

// Every row goes through filter type 0 (None): the card is flat colours on
// black, which deflate packs well as it is.
constexpr std::uint8_t row_filter_none = 0;

void put_big_endian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Length, type, data and the CRC-32 of type and data.
void put_chunk(std::vector<std::uint8_t>& file, std::string_view type, const std::vector<std::uint8_t>& data)
{
    put_big_endian(file, static_cast<std::uint32_t>(data.size()));
    const std::size_t typed_from = file.size();
    file.insert(file.end(), type.begin(), type.end());
    file.insert(file.end(), data.begin(), data.end());
    const uLong crc = crc32_z(crc32_z(0, nullptr, 0), file.data() + typed_from, file.size() - typed_from);
    put_big_endian(file, static_cast<std::uint32_t>(crc));
}

std::vector<std::uint8_t> header_data(int width, int height)
{
    std::vector<std::uint8_t> header;
    put_big_endian(header, static_cast<std::uint32_t>(width));
    put_big_endian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), rgb_header_tail.begin(), rgb_header_tail.end());
    return header;
}

// The rows as PNG filters them: each one led by its filter type.
std::vector<std::uint8_t> filtered_rows(int width, int height, const std::vector<std::uint8_t>& rgb)
{
    const std::size_t row_bytes = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> rows;
    rows.reserve((row_bytes + 1) * static_cast<std::size_t>(height));
    for (std::size_t from = 0; from < rgb.size(); from += row_bytes) {
        rows.push_back(row_filter_none);
        rows.insert(rows.end(), rgb.begin() + static_cast<std::ptrdiff_t>(from),
                    rgb.begin() + static_cast<std::ptrdiff_t>(from + row_bytes));
    }
    return rows;
}

struct Compressed {
    std::vector<std::uint8_t> bytes;
    std::string failure;
};

// The zlib stream that the IDAT chunk holds.
Compressed compressed(const std::vector<std::uint8_t>& rows)
{
    // zlib's one-call interface counts in uLong, which has 32 bits on Windows.
    if (rows.size() > std::numeric_limits<uLong>::max()) return {{}, "the picture is too large for zlib"};
    const auto size = static_cast<uLong>(rows.size());
    Compressed out;
    uLongf length = compressBound(size);
    out.bytes.resize(length);
    const int status = compress2(out.bytes.data(), &length, rows.data(), size, Z_BEST_COMPRESSION);
    if (status != Z_OK) return {{}, std::string("zlib could not compress it: ") + zError(status)};
    out.bytes.resize(length);
    return out;
}

}  // namespace

EncodedPng encode_png(int width, int height, const std::vector<std::uint8_t>& rgb)
{
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (width <= 0 || height <= 0 || rgb.size() != pixels * 3) {
        return {{}, "the picture's size does not match its pixels"};
    }
    const Compressed image_data = compressed(filtered_rows(width, height, rgb));
    if (!image_data.failure.empty()) return {{}, image_data.failure};
    EncodedPng encoded;
    encoded.bytes.assign(png_signature.begin(), png_signature.end());
    put_chunk(encoded.bytes, "IHDR", header_data(width, height));
    put_chunk(encoded.bytes, "sRGB", {srgb_perceptual});
    put_chunk(encoded.bytes, "IDAT", image_data.bytes);
    put_chunk(encoded.bytes, "IEND", {});
    return encoded;
}
