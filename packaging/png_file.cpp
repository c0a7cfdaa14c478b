/*
 * Builds the whole image in memory as one byte string. png_file lays the pixels out as rows,
 * zlib_stored wraps them in a zlib stream, and put_chunk frames each part with its length and
 * checksum. The chunks must come in the order written: header, image data, end.
 */
#include "packaging/png_file.h"

#include <array>
#include <string_view>

namespace {

// The CRC-32 of PNG chunks (ISO 3309, polynomial 0xEDB88320, reflected).
std::uint32_t crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        // The cast keeps a byte of 0x80 or more from sign-extending into the upper 24 bits.
        crc ^= static_cast<std::uint8_t>(c);
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied only when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The checksum that ends a zlib stream.
std::uint32_t adler32(std::string_view bytes)
{
    // Starting at 1 makes the checksum of no bytes 1. For the single byte 97 both sums become 98,
    // giving 0x00620062.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char c : bytes) {
        a = (a + static_cast<std::uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void put_big_endian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void put_chunk(std::string& out, std::string_view type, std::string_view data)
{
    // The length counts the data alone, while the CRC below covers type and data.
    put_big_endian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type) + std::string(data);
    out += typed;
    put_big_endian(out, crc32(typed));
}

// A zlib stream of stored deflate blocks of at most 65535 bytes each.
std::string zlib_stored(std::string_view data)
{
    std::string out = "\x78\x01";
    std::size_t at = 0;
    // The body runs at least once, so empty data still gets a final block. 70000 bytes become a
    // block of 65535 and a last one of 4465.
    do {
        const std::size_t length = std::min<std::size_t>(data.size() - at, 65535);
        const bool last = at + length == data.size();
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(length & 0xFF);
        out += static_cast<char>(length >> 8);
        // Each block repeats its length with the bits inverted, low byte first, as deflate
        // requires.
        out += static_cast<char>(~length & 0xFF);
        out += static_cast<char>((~length >> 8) & 0xFF);
        out += data.substr(at, length);
        at += length;
    } while (at < data.size());
    put_big_endian(out, adler32(data));
    return out;
}

}  // namespace

std::string png_file(std::uint32_t width, std::uint32_t height, const std::vector<Rgba>& pixels)
{
    std::string header;
    put_big_endian(header, width);
    put_big_endian(header, height);
    header += std::string{8, 6, 0, 0, 0};  // 8 bits a sample, RGBA, deflate, no filter choice, no interlace

    std::string rows;
    for (std::uint32_t y = 0; y < height; ++y) {
        rows += '\0';  // filter type None
        for (std::uint32_t x = 0; x < width; ++x) {
            // `pixels` must hold at least width * height entries.
            const Rgba& p = pixels[static_cast<std::size_t>(y) * width + x];
            rows += {static_cast<char>(p.red), static_cast<char>(p.green), static_cast<char>(p.blue),
                     static_cast<char>(p.alpha)};
        }
    }

    std::string out = "\x89PNG\r\n\x1a\n";
    put_chunk(out, "IHDR", header);
    put_chunk(out, "IDAT", zlib_stored(rows));
    put_chunk(out, "IEND", "");
    return out;
}
