// Code page 437 and Unicode: the characters the card shows for each byte,
// UTF-8 for the tool's output, names typed at the prompt to UTF-8 and UTF-16
// and back for every character of the code page, and UTF-16 for Windows.
#include <gtest/gtest.h>

#include <set>

#include "os/code_page_437.h"
#include "os/typed_name.h"
#include "os/utf8.h"

namespace {

TEST(CodePage437, BytesBecomeTheCharactersOfTheFont)
{
    const std::pair<unsigned char, char32_t> cases[] = {
        {0x00, 0x0000}, {0x01, 0x263A}, {0x02, 0x263B}, {0x03, 0x2665}, {0x0F, 0x263C},
        {0x20, 0x0020}, {0x41, 0x0041}, {0x7E, 0x007E}, {0x7F, 0x2302}, {0x80, 0x00C7},
        {0x82, 0x00E9}, {0xB0, 0x2591}, {0xDB, 0x2588}, {0xE1, 0x00DF}, {0xFE, 0x25A0},
        {0xFF, 0x00A0},
    };
    for (const auto& [byte, character] : cases) {
        EXPECT_EQ(static_cast<std::uint32_t>(code_page_437_character(byte)), static_cast<std::uint32_t>(character))
            << "byte " << static_cast<int>(byte);
    }
}

TEST(CodePage437, EveryByteIsAVisibleCharacterOfItsOwn)
{
    // Each byte but 0 shows a glyph of its own, so no two bytes may share a
    // character and none may be a control character of Unicode.
    std::set<char32_t> seen;
    for (int byte = 1; byte < 256; ++byte) {
        const char32_t character = code_page_437_character(static_cast<unsigned char>(byte));
        EXPECT_FALSE(character < 0x20 || (character >= 0x7F && character < 0xA0)) << "byte " << byte;
        EXPECT_TRUE(seen.insert(character).second) << "byte " << byte;
    }
}

TEST(CodePage437, TextsBecomeUtf8)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Plain 123", "Plain 123"},
        {"Caf\x82", "Caf\xC3\xA9"},                          // é in code page 437
        {"\xC3\xA9", "\xE2\x94\x9C\xE2\x8C\x90"},            // UTF-8 "é" shows as two box and sign glyphs
        {"\x01\x03", "\xE2\x98\xBA\xE2\x99\xA5"},            // a face and a heart
        {"\xB0\xDB\xFE", "\xE2\x96\x91\xE2\x96\x88\xE2\x96\xA0"},
        {"\xFF", "\xC2\xA0"},
    };
    for (const auto& [bytes, utf8] : cases) EXPECT_EQ(code_page_437_to_utf8(bytes), utf8) << bytes;
}

TEST(Utf8, NamesKeepTheirValidSequencesAndMarkTheRest)
{
    const std::string replacement = "\xEF\xBF\xBD";
    const std::pair<std::string, std::string> cases[] = {
        {"lists/x.txt", "lists/x.txt"},
        {"caf\xC3\xA9.txt", "caf\xC3\xA9.txt"},
        {"\xF0\x9F\x8E\xB2", "\xF0\x9F\x8E\xB2"},  // a four-byte character
        {"caf\xE9.txt", "caf" + replacement + ".txt"},  // Latin-1
        {"\xC3", replacement},                       // cut short
        {"\xC0\xAF", replacement + replacement},     // overlong "/"
        {"\xED\xA0\x80", replacement + replacement + replacement},  // a surrogate
        {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},  // past U+10FFFF
    };
    for (const auto& [bytes, utf8] : cases) EXPECT_EQ(valid_utf8(bytes), utf8) << bytes;
}

// The upper half of code page 437, bytes 80 to FF in order, written out as
// the characters themselves (FF is the no-break space), apart from the
// table in the code.
const std::string upper_half_utf8 =
    "ÇüéâäàåçêëèïîìÄÅ" "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ" "áíóúñÑªº¿⌐¬½¼¡«»" "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧" "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀" "αßΓπΣσµτΦΘΩδ∞φε∩" "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
const std::u16string upper_half_utf16 =
    u"ÇüéâäàåçêëèïîìÄÅ" u"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ" u"áíóúñÑªº¿⌐¬½¼¡«»" u"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧" u"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀" u"αßΓπΣσµτΦΘΩδ∞φε∩" u"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

std::string every_byte(int from, int to)
{
    std::string bytes;
    for (int byte = from; byte <= to; ++byte) bytes += static_cast<char>(byte);
    return bytes;
}

TEST(TypedName, EveryCharacterOfTheCodePageBecomesItsUnicodeCharacter)
{
    const std::string upper = every_byte(0x80, 0xFF);
    EXPECT_EQ(typed_name_utf8(upper), upper_half_utf8);
    EXPECT_EQ(typed_name_utf16(upper), upper_half_utf16);
    // Below 128 a name's bytes are ASCII, control bytes included, as the
    // system has always read them.
    const std::string lower = every_byte(0x00, 0x7F);
    EXPECT_EQ(typed_name_utf8(lower), lower);
    EXPECT_EQ(typed_name_utf16(lower), std::u16string(lower.begin(), lower.end()));
}

TEST(TypedName, EveryCharacterOfTheCodePageIsTypedAsItsByteAgain)
{
    for (int byte = 0; byte < 256; ++byte) {
        const std::string typed(1, static_cast<char>(byte));
        const NameAtPrompt from_utf8 = name_at_prompt(typed_name_utf8(typed));
        EXPECT_EQ(from_utf8.missing, 0u) << "byte " << byte;
        EXPECT_EQ(from_utf8.bytes, typed) << "byte " << byte;
        const NameAtPrompt from_utf16 = name_at_prompt(utf8_of_utf16(typed_name_utf16(typed)));
        EXPECT_EQ(from_utf16.bytes, typed) << "byte " << byte;
    }
    const NameAtPrompt whole = name_at_prompt("lists/" + upper_half_utf8 + ".txt");
    EXPECT_EQ(whole.missing, 0u);
    EXPECT_EQ(whole.bytes, "lists/" + every_byte(0x80, 0xFF) + ".txt");
}

TEST(TypedName, TheFirstCharacterTheCodePageLacksIsNamed)
{
    const std::pair<std::string, char32_t> cases[] = {
        {"Erdős.txt", U'ő'},
        {"€ and ő", U'€'},
        {"日本", U'日'},
        {"d🎲.txt", U'🎲'},
        {"☺.txt", U'☺'},  // drawn by byte 1, which a name reads as U+0001
        {"caf\xE9.txt", U'\uFFFD'},  // Latin-1 is no UTF-8
    };
    for (const auto& [name, missing] : cases) {
        EXPECT_EQ(static_cast<std::uint32_t>(name_at_prompt(name).missing), static_cast<std::uint32_t>(missing))
            << name;
    }
}

TEST(Utf16, CharactersGoThereAndBack)
{
    const std::pair<std::string, std::u16string> cases[] = {
        {"", u""},
        {"lists\\a.txt", u"lists\\a.txt"},
        {"Zoë Spiele", u"Zoë Spiele"},
        {"€日", u"€日"},
        {"🎲", u"\xD83C\xDFB2"},  // a surrogate pair
    };
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(utf16_of_utf8(utf8), utf16) << utf8;
        EXPECT_EQ(utf8_of_utf16(utf16), utf8) << utf8;
    }
}

TEST(Utf16, WhatIsNotACharacterBecomesTheReplacementCharacter)
{
    EXPECT_EQ(utf16_of_utf8("a\xE9z"), u"a\xFFFDz");
    EXPECT_EQ(utf8_of_utf16(u"a\xD83Cz"), "a\uFFFDz") << "a high surrogate alone";
    EXPECT_EQ(utf8_of_utf16(u"\xDFB2"), "\uFFFD") << "a low surrogate alone";
    EXPECT_EQ(utf8_of_utf16(std::u16string(1, u'\xD83C')), "\uFFFD") << "cut short";
}

}  // namespace
