// The characters the card shows for each byte, and UTF-8 for the tool's
// output: code page 437 reference points, the font's pictures for control
// bytes, and file names kept readable whatever their bytes.
#include <gtest/gtest.h>

#include <set>

#include "cardtool/code_page_437.h"
#include "cardtool/utf8.h"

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

}  // namespace
