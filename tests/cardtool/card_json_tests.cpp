// The JSON form of a card: string escapes, texts as the player reads them
// (code page 437 in UTF-8), and the exact shape and key order of one card line.
#include <gtest/gtest.h>

#include "cardtool/card_json.h"
#include "cardtool/json_string.h"

namespace {

TEST(CardJson, StringsEscapeWhatJsonRequires)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\""},
        {"Plain text 123", "\"Plain text 123\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {std::string("nul\0byte", 8), "\"nul\\u0000byte\""},
        {"tab\tline\r\n\x1f", "\"tab\\u0009line\\u000D\\u000A\\u001F\""},
        {"caf\xC3\xA9 \xE2\x99\xA5", "\"caf\xC3\xA9 \xE2\x99\xA5\""},
    };
    for (const auto& [utf8, json] : cases) EXPECT_EQ(json_string(utf8), json);
}

TEST(CardJson, CardTextsAreWhatThePlayerReads)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Combo of 3", "\"Combo of 3\""},
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"Caf\x82", "\"Caf\xC3\xA9\""},
        {"\xC3\xA9", "\"\xE2\x94\x9C\xE2\x8C\x90\""},  // a UTF-8 "é" is two glyphs on the card
        {"\a\t\x7F", "\"\xE2\x80\xA2\xE2\x97\x8B\xE2\x8C\x82\""},
        {std::string("\0", 1), "\"\\u0000\""},
    };
    for (const auto& [bytes, json] : cases) EXPECT_EQ(json_card_text(bytes), json);
}

BingoApp numbered_card()
{
    BingoApp app;
    app.game_name = "Game \x01";
    app.list_author = "Me";
    app.list_version = "1.0";
    for (int i = 0; i < card_cells; ++i) {
        app.card[static_cast<std::size_t>(i)].text = "T" + std::to_string(i + 1);
        app.card[static_cast<std::size_t>(i)].description = "D" + std::to_string(i + 1);
        // Counts down from 30 to 6, so an objective number can't be mistaken for the cell number.
        app.deal_picks[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(30 - i);
    }
    return app;
}

TEST(CardJson, OneCardIsOneLineWithItsCellsRowByRow)
{
    const std::string json = card_json("lists/x.txt", -12, numbered_card());
    const std::string start =
        "{\"format\":2,\"file\":\"lists/x.txt\",\"seed\":-12,\"game_name\":\"Game \xE2\x98\xBA\",\"author\":\"Me\","
        "\"version\":\"1.0\",\"cells\":["
        "{\"cell\":1,\"row\":1,\"column\":1,\"objective\":30,\"text\":\"T1\",\"description\":\"D1\"},"
        "{\"cell\":2,\"row\":1,\"column\":2,\"objective\":29,\"text\":\"T2\",\"description\":\"D2\"},";
    EXPECT_EQ(json.substr(0, start.size()), start);
    // The first cell of the second row: index 5 gives row 5 / 5 + 1 = 2, column 5 % 5 + 1 = 1 and
    // objective 30 - 5 = 25.
    EXPECT_NE(json.find("{\"cell\":6,\"row\":2,\"column\":1,\"objective\":25,\"text\":\"T6\",\"description\":\"D6\"}"),
              std::string::npos);
    const std::string end =
        "{\"cell\":25,\"row\":5,\"column\":5,\"objective\":6,\"text\":\"T25\",\"description\":\"D25\"}]}";
    // Without this a short text would make the unsigned subtraction below wrap, and substr would
    // throw.
    ASSERT_GE(json.size(), end.size());
    EXPECT_EQ(json.substr(json.size() - end.size()), end);
    EXPECT_EQ(json.find('\n'), std::string::npos);
}

// Last, so that every other key stays where a reader of format 2 finds it.
TEST(CardJson, ARepeatedCardEndsWithTheSeedThatDealtItFirst)
{
    const BingoApp app = numbered_card();
    const std::string plain = card_json("x", 40, app);
    const std::string repeated = card_json("x", 40, app, std::int16_t{-41});
    EXPECT_EQ(plain.find("same_as"), std::string::npos);
    // Takes off the closing brace, adds the key and closes again, so the rest of the line must be
    // unchanged.
    EXPECT_EQ(repeated, plain.substr(0, plain.size() - 1) + ",\"same_as\":-41}");
}

TEST(CardJson, TheFileNameStaysTheCommandLinesWhereItIsUtf8)
{
    const BingoApp app = numbered_card();
    // The key must start at 12, right after the twelve characters {"format":2, of the line.
    EXPECT_EQ(card_json("caf\xC3\xA9.txt", 1, app).find("\"file\":\"caf\xC3\xA9.txt\""), 12u);
    // A lone \xE9 is not valid UTF-8 and becomes U+FFFD, the replacement character, so the line
    // stays valid.
    EXPECT_EQ(card_json("caf\xE9.txt", 1, app).find("\"file\":\"caf\xEF\xBF\xBD.txt\""), 12u);
}

}  // namespace
