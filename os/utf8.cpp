/*
 * Converts between UTF-8, UTF-16 and code points, and checks UTF-8. decode_first alone judges what
 * a valid sequence is: the loops over UTF-8 text call it and drop the length it found. Where it
 * finds none, is_valid_utf8 gives up, while the others put U+FFFD and drop one byte, so they
 * always move forward. The appending functions encode a character without checking it, so callers
 * must not pass a surrogate or a value past U+10FFFF.
 */
#include "os/utf8.h"

#include <cstddef>

namespace {

constexpr char32_t replacement_character = 0xFFFD;

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

struct Decoded {
    std::size_t length;  // 0: no valid sequence starts here
    char32_t character;
};

// The valid sequence at the start of `bytes`, if there is one.
Decoded decode_first(std::string_view bytes)
{
    // Reads the first byte unchecked, so the text must not be empty; the loops below test that
    // before they call.
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first < 0x80) return {1, first};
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
        // A continuation byte, or 0xF8 and above, cannot lead a sequence.
        return {0, 0};
    }
    if (bytes.size() < length) return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (!continuation(byte)) return {0, 0};
        // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 3 << 6 | 0x29,
        // which is U+00E9.
        character = character << 6 | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    // shortest is indexed by the length, so C0 80, which decodes to 0, is refused for lying below
    // shortest[2], 0x80.
    if (character < shortest[length] || surrogate || character > 0x10FFFF) return {0, 0};
    return {length, character};
}

std::size_t sequence_length(std::string_view bytes) { return decode_first(bytes).length; }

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
    // A starting size and not a limit: a bad byte grows into the three bytes of U+FFFD.
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t length = sequence_length(bytes);
        if (length == 0) {
            append_utf8(out, replacement_character);
            // Just one byte goes, since the next may start a valid sequence: C3 41 becomes U+FFFD
            // followed by "A".
            bytes.remove_prefix(1);
        } else {
            out += bytes.substr(0, length);
            bytes.remove_prefix(length);
        }
    }
    return out;
}

std::u32string utf8_characters(std::string_view bytes)
{
    std::u32string characters;
    characters.reserve(bytes.size());
    while (!bytes.empty()) {
        const Decoded decoded = decode_first(bytes);
        characters += decoded.length == 0 ? replacement_character : decoded.character;
        bytes.remove_prefix(decoded.length == 0 ? 1 : decoded.length);
    }
    return characters;
}

bool is_valid_utf8(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t length = sequence_length(bytes);
        if (length == 0) return false;
        bytes.remove_prefix(length);
    }
    return true;
}

void append_utf16(std::u16string& out, char32_t character)
{
    if (character < 0x10000) {
        out += static_cast<char16_t>(character);
        return;
    }
    // Leaves 20 bits, ten for each half: U+1F600 gives 0xF600, hence D83D and DE00.
    const char32_t above = character - 0x10000;
    out += static_cast<char16_t>(0xD800 + (above >> 10));
    out += static_cast<char16_t>(0xDC00 + (above & 0x3FF));
}

std::u16string utf16_of_utf8(std::string_view bytes)
{
    std::u16string units;
    units.reserve(bytes.size());
    for (const char32_t character : utf8_characters(bytes)) append_utf16(units, character);
    return units;
}

std::string utf8_of_utf16(std::u16string_view units)
{
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        // The bound is tested before the next unit is read, so a high surrogate at the end counts
        // as unpaired.
        const bool low_follows = i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        if (high && low_follows) {
            append_utf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            // The low half is used up already; without this step it would come round again as an
            // unpaired one.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // A half without its partner, high or low, has no UTF-8 form.
            append_utf8(out, replacement_character);
        } else {
            append_utf8(out, unit);
        }
    }
    return out;
}
