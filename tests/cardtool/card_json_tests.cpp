// The JSON form of a card: string escapes for quotes, control bytes and
// bytes from 0x80 up, and the exact shape and key order of one card line.
#include <gtest/gtest.h>

#include "cardtool/card_json.h"

namespace {

TEST(CardJson, StringsAreAsciiWithOneCodePointPerByte)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\""},
        {"Plain text 123", "\"Plain text 123\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {std::string("nul\0byte", 8), "\"nul\\u0000byte\""},
        {"tab\tline\r\n", "\"tab\\u0009line\\u000D\\u000A\""},
        {"\x1f\x7f", "\"\\u001F\\u007F\""},
        {"caf\xe9", "\"caf\\u00E9\""},       // a Latin-1 byte
        {"\xc3\xa9", "\"\\u00C3\\u00A9\""},  // UTF-8 bytes stay two code points
        {"\x80\xff", "\"\\u0080\\u00FF\""},
    };
    for (const auto& [bytes, json] : cases) EXPECT_EQ(json_string(bytes), json);
}

TEST(CardJson, OneCardIsOneLineWithItsCellsRowByRow)
{
    BingoApp app;
    app.game_name = "Game";
    app.list_author = "Me";
    app.list_version = "1.0";
    for (int i = 0; i < card_cells; ++i) {
        app.card[static_cast<std::size_t>(i)].text = "T" + std::to_string(i + 1);
        app.card[static_cast<std::size_t>(i)].description = "D" + std::to_string(i + 1);
        app.deal_picks[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(30 - i);
    }
    const std::string json = card_json("lists/x.txt", -12, app);
    const std::string start =
        "{\"file\":\"lists/"
        "x.txt\",\"seed\":-12,\"game_name\":\"Game\",\"author\":\"Me\",\"version\":\"1.0\",\"cells\":["
        "{\"cell\":1,\"row\":1,\"column\":1,\"objective\":30,\"text\":\"T1\",\"description\":\"D1\"},"
        "{\"cell\":2,\"row\":1,\"column\":2,\"objective\":29,\"text\":\"T2\",\"description\":\"D2\"},";
    EXPECT_EQ(json.substr(0, start.size()), start);
    EXPECT_NE(json.find("{\"cell\":6,\"row\":2,\"column\":1,\"objective\":25,\"text\":\"T6\",\"description\":\"D6\"}"),
              std::string::npos);
    const std::string end =
        "{\"cell\":25,\"row\":5,\"column\":5,\"objective\":6,\"text\":\"T25\",\"description\":\"D25\"}]}";
    ASSERT_GE(json.size(), end.size());
    EXPECT_EQ(json.substr(json.size() - end.size()), end);
    EXPECT_EQ(json.find('\n'), std::string::npos);
    std::size_t cells = 0;
    for (std::size_t at = json.find("\"cell\":"); at != std::string::npos; at = json.find("\"cell\":", at + 1)) ++cells;
    EXPECT_EQ(cells, 25u);
}

}  // namespace
