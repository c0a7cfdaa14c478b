// The line-entry checks on their own: splitting a typed line into fields at
// commas and quotes, reading decimal, &H and &O fields as 16-bit integers,
// and the keys that type a given text.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "keyboard/entry_fields.h"

namespace {

using Fields = std::vector<Text>;

TEST(EntrySplitFields, SplitsAtCommasOutsideQuotes)
{
    struct Case {
        const char* entered;
        std::size_t targets;
        std::optional<Fields> expected;
    };
    const Case cases[] = {
        {"", 1, Fields{""}},
        {"abc", 1, Fields{"abc"}},
        {" a b ", 1, Fields{" a b "}},              // spaces are kept, nothing trimmed
        {"a,b", 1, std::nullopt},                 // a second field for one target
        {"a,b", 2, Fields{"a", "b"}},
        {"a,", 2, Fields{"a", ""}},
        {",,", 3, Fields{"", "", ""}},
        {",,", 2, std::nullopt},
        {"\"a,b\"", 1, Fields{"a,b"}},            // quotes keep the comma, are not part of the value
        {"\"a,b", 1, Fields{"a,b"}},              // still open: everything so far
        {"\"\"", 1, Fields{""}},
        {"\"a\"x", 1, std::nullopt},              // only a comma may follow a closing quote
        {"\"a\" ", 1, std::nullopt},
        {"\"a\",", 1, std::nullopt},
        {"\"a\",b", 2, Fields{"a", "b"}},
        {"a\"b\"", 1, Fields{"a\"b\""}},          // not first in the field: ordinary
        {"x,\"1,2\"", 2, Fields{"x", "1,2"}},
        {"", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(entry_split_fields(c.entered, c.targets), c.expected)
            << "'" << c.entered << "' for " << c.targets << " targets";
    }
}

TEST(EntryInteger16, DecimalFields)
{
    struct Case {
        const char* field;
        std::optional<std::int16_t> expected;
    };
    const Case cases[] = {
        {"", 0},         {"-", 0},         {"0", 0},        {"-0", 0},
        {"-12", -12},    {"7", 7},         {"32767", 32767}, {"-32768", -32768},
        {"32768", {}},   {"-32769", {}},   {"40000", {}},   {"99999999999", {}},
        {"05", {}},      {"00", {}},       {"-05", {}},     {"--1", {}},
        {"+1", {}},      {" 1", {}},       {"1 ", {}},      {"1.5", {}},
        {"1e3", {}},     {"a", {}},        {"1-", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(entry_integer16(c.field), c.expected) << "'" << c.field << "'";
    }
}

TEST(EntryInteger16, HexadecimalAndOctalFieldsKeepTheLow16Bits)
{
    struct Case {
        const char* field;
        std::optional<std::int16_t> expected;
    };
    const Case cases[] = {
        {"&", 0},            {"&H", 0},            {"&h", 0},          {"&O", 0},
        {"&o", 0},           {"&HFFFF", -1},       {"&hffff", -1},     {"&HfF", 255},
        {"&H7FFF", 32767},   {"&H8000", -32768},   {"&H10000", {}},    {"&H0", {}},
        {"&H0F", {}},        {"&HG", {}},          {"&O177777", -1},   {"&o17", 15},
        {"&O200000", {}},    {"&O8", {}},          {"&O0", {}},        {"&B1", {}},
        {"&1", {}},          {"& H1", {}},         {"&H1 ", {}},       {"&HFFFFFFFFFFFFFFFFF", {}},
        {"-&H1", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(entry_integer16(c.field), c.expected) << "'" << c.field << "'";
    }
}

// The keys are checked against the splitter here; line_entry_tests types
// them at a real entry.
TEST(EntryKeysForText, PlainUnlessACommaNeedsQuotes)
{
    struct Case {
        std::string text;
        TextTyping typing;
        std::string keys;
    };
    const std::string x255(255, 'x');
    const Case cases[] = {
        {"", TextTyping::fits, ""},
        {"lists/a.txt", TextTyping::fits, "lists/a.txt"},
        {" a b ", TextTyping::fits, " a b "},
        {"a,b", TextTyping::fits, "\"a,b\""},
        {",", TextTyping::fits, "\",\""},
        {"say \"hi\"", TextTyping::fits, "say \"hi\""},  // a quote after the start is ordinary
        {"\x1b\x7f\x01\xff", TextTyping::fits, "\x1b\x7f\x01\xff"},
        {std::string("a\0b", 3), TextTyping::fits, std::string("a\0b", 3)},
        {"\"a", TextTyping::leading_quote, ""},
        {"\"", TextTyping::leading_quote, ""},
        {"a,\"b", TextTyping::comma_and_quote, ""},
        {"\"a,b", TextTyping::comma_and_quote, ""},
        {"a\tb", TextTyping::unkept_character, ""},
        {"\x1c,", TextTyping::unkept_character, ""},
        {x255, TextTyping::fits, x255},
        {x255 + "x", TextTyping::too_long, x255 + "x"},
        {x255.substr(3) + ",", TextTyping::fits, "\"" + x255.substr(3) + ",\""},  // both quotes: 255
        {x255.substr(2) + ",", TextTyping::fits, "\"" + x255.substr(2) + ","},     // no room to close
        {x255.substr(1) + ",", TextTyping::too_long, "\"" + x255.substr(1) + ","},
    };
    for (char unkept : std::string_view("\a\b\t\n\v\f\r\x1c\x1d\x1e\x1f")) {
        EXPECT_EQ(entry_keys_for_text(Text("a") + unkept).typing, TextTyping::unkept_character) << int{unkept};
    }
    for (const Case& c : cases) {
        const TextKeys typed = entry_keys_for_text(c.text);
        EXPECT_EQ(typed.typing, c.typing) << "'" << c.text << "'";
        EXPECT_EQ(typed.keys, c.keys) << "'" << c.text << "'";
        if (typed.typing == TextTyping::fits) {
            EXPECT_EQ(entry_split_fields(typed.keys, 1), Fields{c.text}) << "'" << c.text << "'";
        }
    }
}

}  // namespace
