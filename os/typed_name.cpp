/*
 * Translates names between code page 437 bytes and Unicode. Values below 0x80 pass unchanged in
 * both directions, and the rest go through the code page functions. name_character serves the two
 * typed_name functions, which differ only in the encoding they append; name_byte serves the way
 * back in name_at_prompt.
 */
#include "os/typed_name.h"

#include <optional>

#include "os/code_page_437.h"
#include "os/utf8.h"

namespace {

char32_t name_character(unsigned char byte)
{
    return byte < 0x80 ? byte : code_page_437_character(byte);
}

// Only the upper half types a character outside ASCII: a smiley in a name
// would come back from byte 1 as the control character U+0001.
std::optional<unsigned char> name_byte(char32_t character)
{
    if (character < 0x80) return static_cast<unsigned char>(character);
    const std::optional<unsigned char> byte = code_page_437_byte(character);
    if (!byte || *byte < 0x80) return std::nullopt;
    return byte;
}

}  // namespace

std::string typed_name_utf8(std::string_view typed)
{
    std::string name;
    name.reserve(typed.size());
    for (const char byte : typed) append_utf8(name, name_character(static_cast<unsigned char>(byte)));
    return name;
}

std::u16string typed_name_utf16(std::string_view typed)
{
    std::u16string name;
    name.reserve(typed.size());
    for (const char byte : typed) append_utf16(name, name_character(static_cast<unsigned char>(byte)));
    return name;
}

NameAtPrompt name_at_prompt(std::string_view name)
{
    NameAtPrompt typed;
    for (const char32_t character : utf8_characters(name)) {
        const std::optional<unsigned char> byte = name_byte(character);
        // Stops at the first character without a byte, so bytes holds just what came before it.
        // U+0000 does have a byte, so a missing of 0 can only mean that every character was found.
        if (!byte) {
            typed.missing = character;
            break;
        }
        typed.bytes += static_cast<char>(*byte);
    }
    return typed;
}
