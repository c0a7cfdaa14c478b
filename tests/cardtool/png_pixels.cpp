/*
 * Turns the bytes of a PNG file into rows of RGB, or into a message that says what is wrong. The
 * file is first cut into CRC-checked chunks, then the header gives the size, and the joined image
 * data is inflated into rows whose filters are undone from the top down. Each step relies on the
 * checks before it: the signature fixes where the chunks start, and the size fixes how many bytes
 * must inflate.
 */
#include "tests/cardtool/png_pixels.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// Holds no zero byte, so the view made from the literal covers all 8 bytes.
constexpr std::string_view png_signature = "\x89PNG\r\n\x1A\n";
constexpr std::size_t rgb_pixel_bytes = 3;

// The caller makes sure that four bytes are there. The bytes 00 00 01 2C give 300; without the
// cast to unsigned, a byte from 0x80 up could spread its sign over the higher bits.
std::uint32_t big_endian_at(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// The data is a view into the file's bytes, which must outlive the chunk; the type is a copy.
struct Chunk {
    std::string type;
    std::string_view data;
};

// The chunks in file order; an error for a cut file or a wrong CRC.
std::vector<Chunk> chunks_of(std::string_view file, std::string& error)
{
    std::vector<Chunk> chunks;
    std::size_t at = png_signature.size();
    while (at < file.size()) {
        // 12 bytes are the least a chunk takes: length, type and CRC of four bytes each, with no
        // data.
        if (file.size() - at < 12) {
            error = "a chunk is cut short";
            return chunks;
        }
        const std::size_t length = big_endian_at(file, at);
        // Subtracting from what is left, which is at least 12 here, cannot wrap, while adding to a
        // huge length from the file might.
        if (file.size() - at - 12 < length) {
            error = "a chunk is cut short";
            return chunks;
        }
        // The CRC covers the type and the data but not the length field.
        const std::string_view typed = file.substr(at + 4, 4 + length);
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
        if (crc != big_endian_at(file, at + 8 + length)) {
            error = "bad CRC in chunk " + std::string(typed.substr(0, 4));
            return chunks;
        }
        chunks.push_back({std::string(typed.substr(0, 4)), typed.substr(4)});
        // An IHDR chunk at 8 with 13 bytes of data puts the next chunk at 8 + 12 + 13 = 33.
        at += 12 + length;
    }
    return chunks;
}

// Picks the neighbour nearest to left + up - up_left. With 10, 20 and 12 the estimate is 18, the
// distances are 8, 2 and 6, and up (20) wins. Ties go to left, then up; another order would decode
// some pixels wrongly.
int paeth(int left, int up, int up_left)
{
    const int estimate = left + up - up_left;
    const int to_left = std::abs(estimate - left);
    const int to_up = std::abs(estimate - up);
    const int to_up_left = std::abs(estimate - up_left);
    if (to_left <= to_up && to_left <= to_up_left) return left;
    return to_up <= to_up_left ? up : up_left;
}

// Undoes one row's filter in place, against the row above (all zero for the first).
bool unfilter(std::uint8_t type, std::uint8_t* row, const std::uint8_t* above, std::size_t length)
{
    // Runs forwards because row[i - 3] must already hold its final value when it serves as the
    // left neighbour.
    for (std::size_t i = 0; i < length; ++i) {
        const int left = i >= rgb_pixel_bytes ? row[i - rgb_pixel_bytes] : 0;
        const int up = above[i];
        const int up_left = i >= rgb_pixel_bytes ? above[i - rgb_pixel_bytes] : 0;
        int predicted = 0;
        switch (type) {
        case 0: predicted = 0; break;
        case 1: predicted = left; break;
        case 2: predicted = up; break;
        // The sum is taken in int, so 200 and 100 give 150 instead of wrapping first.
        case 3: predicted = (left + up) / 2; break;
        case 4: predicted = paeth(left, up, up_left); break;
        default: return false;
        }
        // Filters work modulo 256: 250 plus a prediction of 10 is stored as 4.
        row[i] = static_cast<std::uint8_t>(row[i] + predicted);
    }
    return true;
}

// Rows of a filter byte and the row's bytes, into plain RGB.
std::string unfiltered(const std::vector<std::uint8_t>& rows, RgbPicture& picture)
{
    const std::size_t row_bytes = static_cast<std::size_t>(picture.width) * rgb_pixel_bytes;
    picture.rgb.assign(row_bytes * static_cast<std::size_t>(picture.height), 0);
    const std::vector<std::uint8_t> zero_row(row_bytes, 0);
    for (std::size_t y = 0; y < static_cast<std::size_t>(picture.height); ++y) {
        const std::uint8_t* const from = rows.data() + y * (row_bytes + 1);
        std::uint8_t* const row = picture.rgb.data() + y * row_bytes;
        std::copy(from + 1, from + 1 + row_bytes, row);
        // The row above is read from the finished picture, so the rows must be undone from top to
        // bottom.
        const std::uint8_t* const above = y == 0 ? zero_row.data() : row - row_bytes;
        if (!unfilter(from[0], row, above, row_bytes)) return "row " + std::to_string(y) + " has an unknown filter";
    }
    return "";
}

std::string read_header(std::string_view header, RgbPicture& picture)
{
    if (header.size() != 13) return "the IHDR chunk is not 13 bytes";
    // A size of 2^31 or more turns negative in the cast and is refused below with zero.
    picture.width = static_cast<int>(big_endian_at(header, 0));
    picture.height = static_cast<int>(big_endian_at(header, 4));
    if (picture.width <= 0 || picture.height <= 0 || picture.width > 4096 || picture.height > 4096) {
        return "a size the tool does not write";
    }
    // The length 5 is given because the literal holds zero bytes; without it the view would stop
    // after the first two.
    if (header.substr(8) != std::string_view("\x08\x02\x00\x00\x00", 5)) return "not 8-bit RGB without interlace";
    return "";
}

std::string decode_into(std::string_view file, RgbPicture& picture)
{
    if (!file.starts_with(png_signature)) return "no PNG signature";
    std::string error;
    const std::vector<Chunk> chunks = chunks_of(file, error);
    // Recorded before the error is returned, so a damaged file still shows the chunks that came
    // before the damage.
    for (const Chunk& chunk : chunks) picture.chunk_types.push_back(chunk.type);
    if (!error.empty()) return error;
    if (chunks.empty() || chunks.front().type != "IHDR") return "IHDR does not come first";
    if (chunks.back().type != "IEND") return "IEND does not come last";
    error = read_header(chunks.front().data, picture);
    if (!error.empty()) return error;

    // The IDAT chunks are pieces of one zlib stream and can be inflated only when joined in file
    // order.
    std::string compressed;
    for (const Chunk& chunk : chunks) {
        if (chunk.type == "IDAT") compressed += chunk.data;
    }
    const std::size_t row_bytes = static_cast<std::size_t>(picture.width) * rgb_pixel_bytes + 1;
    // A 2 by 2 picture has 2 rows of 7 bytes, so the buffer has 15 and exactly 14 must be filled.
    std::vector<std::uint8_t> rows(row_bytes * static_cast<std::size_t>(picture.height) + 1);
    uLongf length = static_cast<uLongf>(rows.size());
    const int status = uncompress(rows.data(), &length, reinterpret_cast<const Bytef*>(compressed.data()),
                                  static_cast<uLong>(compressed.size()));
    // One byte of room more than the rows need shows a stream that holds more.
    if (status != Z_OK) return std::string("the image data does not inflate: ") + zError(status);
    if (length != rows.size() - 1) return "the image data is " + std::to_string(length) + " bytes, not as the size says";
    return unfiltered(rows, picture);
}

}  // namespace

RgbPicture decode_png(std::string_view file)
{
    RgbPicture picture;
    picture.error = decode_into(file, picture);
    // After an error no half-decoded pixels are left, though the size and chunk types read so far
    // stay.
    if (!picture.error.empty()) picture.rgb.clear();
    return picture;
}

RgbPicture read_png_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return {0, 0, {}, {}, "cannot open " + path.string()};
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode_png(bytes);
}
