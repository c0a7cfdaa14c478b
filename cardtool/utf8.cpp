/*
 * Encodes code points as UTF-8 and copies byte strings with their invalid bytes replaced.
 * valid_utf8 walks its input from the front and asks sequence_length whether a valid sequence
 * starts there. If so it copies that sequence whole; if not it writes U+FFFD through append_utf8
 * and moves on. No state is kept between calls.
 */
#include "cardtool/utf8.h"

#include <cstddef>

namespace {

constexpr char32_t replacement_character = 0xFFFD;

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid sequence at the start of `bytes`, or 0.
std::size_t sequence_length(std::string_view bytes)
{
    // Reads the first byte unchecked, so `bytes` must not be empty; the loop in valid_utf8 sees to
    // that.
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first < 0x80) return 1;
    std::size_t length = 0;
    char32_t character = 0;
    if ((first & 0xE0) == 0xC0) {
        length = 2;
        character = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3;
        character = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4;
        character = first & 0x07;
    } else {
        return 0;
    }
    if (bytes.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (!continuation(byte)) return 0;
        // Each continuation byte adds six low bits: E2 82 AC gives 0x2, 0x82, then 0x20AC.
        character = character << 6 | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    // C0 AF decodes to 0x2F, below the 0x80 where two-byte forms begin, so it is refused.
    if (character < shortest[length] || surrogate || character > 0x10FFFF) return 0;
    return length;
}

}  // namespace

void append_utf8(std::string& out, char32_t character)
{
    const auto put = [&out](char32_t byte) { out += static_cast<char>(byte); };
    if (character < 0x80) {
        put(character);
    } else if (character < 0x800) {
        put(0xC0 | character >> 6);
        put(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        put(0xE0 | character >> 12);
        put(0x80 | (character >> 6 & 0x3F));
        put(0x80 | (character & 0x3F));
    } else {
        put(0xF0 | character >> 18);
        put(0x80 | (character >> 12 & 0x3F));
        put(0x80 | (character >> 6 & 0x3F));
        put(0x80 | (character & 0x3F));
    }
}

std::string valid_utf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t length = sequence_length(bytes);
        if (length == 0) {
            append_utf8(out, replacement_character);
            // Dropping one byte only keeps a valid character that follows a broken lead: E2 41
            // gives U+FFFD, then A.
            bytes.remove_prefix(1);
        } else {
            out += bytes.substr(0, length);
            bytes.remove_prefix(length);
        }
    }
    return out;
}
