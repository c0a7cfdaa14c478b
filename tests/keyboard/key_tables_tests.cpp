// The translation table's shape (sizes, unused states, shared scan codes) and
// the code page 437 lookup of typed characters.

#include <gtest/gtest.h>

#include "keyboard/key_tables.h"

namespace {

// Reads key_translation_table directly and calls cp437_code_of with sample characters. The front
// of the table is indexed by character code and the keypad rows run from key_table_keypad_first to
// the end. A row holds one scan code and a value for each modifier state, with 0 standing for no
// key or no result.
TEST(KeyTables, StatesFiveAndSixAreAlwaysZero)
{
    for (std::size_t row = 0; row < key_table_row_count; ++row) {
        EXPECT_EQ(key_translation_table[row].values[5], 0) << "row " << row;
        EXPECT_EQ(key_translation_table[row].values[6], 0) << "row " << row;
    }
}

TEST(KeyTables, KeypadRowsAllGiveSomethingWithoutModifiers)
{
    for (std::size_t row = key_table_keypad_first; row < key_table_row_count; ++row) {
        EXPECT_NE(key_translation_table[row].values[KeyStateNone], 0) << "row " << row;
        EXPECT_NE(key_translation_table[row].scan_code, 0) << "row " << row;
    }
}

TEST(KeyTables, CaseAndShiftPairsShareTheirKey)
{
    // The two strings are paired by position, 'a' with 'A' and '1' with '!', so an insertion in
    // one needs its partner at the same place in the other.
    const std::string plain = "abcdefghijklmnopqrstuvwxyz1234567890-=[]\\;',./`";
    const std::string shifted = "ABCDEFGHIJKLMNOPQRSTUVWXYZ!@#$%^&*()_+{}|:\"<>?~";
    ASSERT_EQ(plain.size(), shifted.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const auto& a = key_translation_table[static_cast<unsigned char>(plain[i])];
        const auto& b = key_translation_table[static_cast<unsigned char>(shifted[i])];
        EXPECT_NE(a.scan_code, 0) << plain[i];
        EXPECT_EQ(a.scan_code, b.scan_code) << plain[i] << " " << shifted[i];
        // Ctrl and Alt must give the same result whichever of the two characters picks the row, so
        // '1' and '!' have to agree here as well as in the scan code.
        EXPECT_EQ(a.values[KeyStateCtrl], b.values[KeyStateCtrl]) << plain[i] << " " << shifted[i];
        EXPECT_EQ(a.values[KeyStateAlt], b.values[KeyStateAlt]) << plain[i] << " " << shifted[i];
    }
}

TEST(KeyTables, CharactersWithoutAKeyHaveNoScanCode)
{
    for (int code : {0, 1, 7, 10, 26, 31, 127, 128, 200, 255}) {
        EXPECT_EQ(key_translation_table[static_cast<std::size_t>(code)].scan_code, 0) << code;
    }
}

TEST(Cp437, FindsTheFirstCodeShowingACharacter)
{
    struct Case {
        std::uint32_t unicode;
        int code;  // -1 for none
    };
    // Codes below 32 count as pictures here, so 0x263A gives 1. Look-alikes are not folded: the
    // no-break space 0x00A0 and the full-width A 0xFF21 find nothing.
    const std::vector<Case> cases = {
        {0x00C7, 0x80}, {0x00FC, 0x81}, {0x00E9, 0x82}, {0x20A7, 0x9E}, {0x2591, 0xB0}, {0x2588, 0xDB},
        {0x03B1, 0xE0}, {0x00DF, 0xE1}, {0x00B5, 0xE6}, {0x25A0, 0xFE}, {0x263A, 0x01}, {0x25BC, 0x1F},
        {0x2302, 0x7F}, {'A', 'A'},     {0x0020, 0x00},  // 0 and 255 both show a space; 0 comes first
        {0x00A0, -1},   {0x20AC, -1},   {0xFF21, -1},
    };
    for (const Case& c : cases) {
        const auto code = cp437_code_of(c.unicode);
        // Only a negative code means none. 0 is a real answer, the one for a space, so the
        // optional is tested with has_value and not by its value.
        if (c.code < 0) {
            EXPECT_FALSE(code.has_value()) << std::hex << c.unicode;
        } else {
            ASSERT_TRUE(code.has_value()) << std::hex << c.unicode;
            EXPECT_EQ(*code, c.code) << std::hex << c.unicode;
        }
    }
}

}  // namespace
