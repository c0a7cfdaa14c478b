// The 8x8 font table: its SHA-256 matches the code page 437 VGA table it was
// extracted from, and the reference glyphs have their known rows.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "screen/font.h"

namespace {

// A plain SHA-256 (FIPS 180-4), enough to check one table.
class Sha256 {
public:
    // Pads the message, feeds it to compress in blocks of 64 bytes and prints the eight state
    // words as 64 lowercase hex digits. The state is not reset, so each message needs a new
    // Sha256.
    std::string hex_digest(const std::uint8_t* data, std::size_t size)
    {
        std::vector<std::uint8_t> message(data, data + size);
        // Padding is a 0x80 byte, zeros up to 56 bytes modulo 64, then eight length bytes. For
        // "abc" that is 3 + 1 + 52 + 8 = 64 bytes; a message of 56 bytes has no room left for the
        // length and grows to 128.
        message.push_back(0x80);
        while (message.size() % 64 != 56) message.push_back(0);
        // The length counts the bits of the message before padding and goes in with its highest
        // byte first, so "abc" ends in 0x18, which is 24.
        const std::uint64_t bits = static_cast<std::uint64_t>(size) * 8;
        for (int shift = 56; shift >= 0; shift -= 8) message.push_back(static_cast<std::uint8_t>(bits >> shift));
        for (std::size_t block = 0; block < message.size(); block += 64) compress(&message[block]);
        std::string text;
        // Eight digits and the terminating null. The fixed width of %08x keeps the leading zeros
        // that a digest must show.
        char digits[9];
        for (std::uint32_t word : state_) {
            std::snprintf(digits, sizeof digits, "%08x", word);
            text += digits;
        }
        return text;
    }

private:
    // n must lie from 1 to 31, since a shift by 32 bits is undefined.
    static std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

    // Mixes one block of 64 bytes into state_. Blocks must come in message order, because each
    // starts from the state the last one left. The additions wrap modulo 2^32, as the algorithm
    // requires.
    void compress(const std::uint8_t* block)
    {
        std::array<std::uint32_t, 64> w{};
        for (int i = 0; i < 16; ++i) {
            // Words are read highest byte first whatever the machine's byte order: "abc" and its
            // marker give 0x61626380. Widening before the shift keeps a high byte out of the sign
            // bit of an int.
            w[i] = std::uint32_t{block[4 * i]} << 24 | std::uint32_t{block[4 * i + 1]} << 16 |
                   std::uint32_t{block[4 * i + 2]} << 8 | std::uint32_t{block[4 * i + 3]};
        }
        // Each further word is built from those 2, 7, 15 and 16 places before it, so the loop must
        // run upwards.
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        // The rounds work on a copy because the old state is still needed for the addition at the
        // end.
        std::array<std::uint32_t, 8> v = state_;
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t s1 = rotr(v[4], 6) ^ rotr(v[4], 11) ^ rotr(v[4], 25);
            // Takes the bit of v[5] where v[4] has a one and that of v[6] where it has a zero.
            const std::uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
            const std::uint32_t t1 = v[7] + s1 + choice + round_constants[i] + w[i];
            const std::uint32_t s0 = rotr(v[0], 2) ^ rotr(v[0], 13) ^ rotr(v[0], 22);
            const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
            const std::uint32_t t2 = s0 + majority;
            // Shifts the eight words down one place, with new values in slots 0 and 4. The braced
            // list is complete before the assignment, so every element reads the old v.
            v = {t1 + t2, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
        }
        for (int i = 0; i < 8; ++i) state_[i] += v[i];
    }

    // First 32 bits of the fractional parts of the cube roots of the first 64 primes.
    static constexpr std::array<std::uint32_t, 64> round_constants{
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
    // First 32 bits of the fractional parts of the square roots of the first 8 primes.
    std::array<std::uint32_t, 8> state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
};

// Hashes with a new object each time, so no state carries over between calls.
std::string sha256(const std::uint8_t* data, std::size_t size)
{
    return Sha256{}.hex_digest(data, size);
}

// Copies the rows of one character. Glyphs are stored one after another, a byte for each row, so
// code 65 starts at byte 65 * 8 = 520. The code is not checked against the table's size.
std::array<std::uint8_t, glyph_height> glyph(int code)
{
    std::array<std::uint8_t, glyph_height> rows{};
    for (int row = 0; row < glyph_height; ++row) rows[row] = font_8x8[code * glyph_height + row];
    return rows;
}

}  // namespace

// Checks the hasher itself against published digests, so that a mismatch in the font test points
// to the table. The empty message covers a block made of padding alone.
TEST(Sha256, KnownDigests)
{
    const std::string abc = "abc";
    EXPECT_EQ(sha256(nullptr, 0), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256(reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size()),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Two blocks of padding: a message of 56 bytes.
    const std::string two_blocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    EXPECT_EQ(sha256(reinterpret_cast<const std::uint8_t*>(two_blocks.data()), two_blocks.size()),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(Font, TableMatchesTheVgaCodePage437Checksum)
{
    // The digest covers every byte of the table, but a mismatch does not say which glyph differs.
    EXPECT_EQ(sha256(font_8x8.data(), font_8x8.size()),
              "75c79a7e7fa423dda67ec6d6d76cec86b63f85677726368750c75b0920ddf319");
}

TEST(Font, ReferenceGlyphRows)
{
    using Rows = std::array<std::uint8_t, glyph_height>;
    // Rows are listed from the top down. An empty list sets all rows to zero, so codes 0, 32 and
    // 255 must be blank.
    const struct {
        int code;
        Rows rows;
    } cases[] = {
        {1, {0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E}},    // smiling face
        {48, {0x7C, 0xC6, 0xCE, 0xDE, 0xF6, 0xE6, 0x7C, 0x00}},   // "0"
        {65, {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}},   // "A"
        {103, {0x00, 0x00, 0x76, 0xCC, 0xCC, 0x7C, 0x0C, 0xF8}},  // "g"
        {176, {0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88}},  // light shade
        {219, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},  // full block
        {0, {}},
        {32, {}},
        {255, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(glyph(c.code), c.rows) << "code " << c.code;
}
