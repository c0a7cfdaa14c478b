// The terminal form of a card: the title screen's header and seed lines, a
// grid whose columns are a cell wide or as wide as their longest text, and
// the numbered descriptions, every text as the card shows it.
#include <gtest/gtest.h>

#include <sstream>

#include "cardtool/card_text.h"

namespace {

// Renders cards as text and compares the result line by line. The tests fill a BingoApp by hand,
// pass it to card_text with a list name and a seed, and split the output into lines so that a
// position can be checked by index. A final newline adds no extra line, which keeps the line
// counts exact. The cases cover the full layout, the extra line for an earlier seed, and the sign
// of the seed.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(CardText, HeaderGridAndNumberedDescriptions)
{
    BingoApp app;
    app.game_name = "Game";
    app.list_author = "Me";
    app.list_version = "2";
    for (int i = 0; i < card_cells; ++i) {
        app.card[static_cast<std::size_t>(i)].text = "T" + std::to_string(i + 1);
        app.card[static_cast<std::size_t>(i)].description = "D" + std::to_string(i + 1);
    }
    // The default column holds 15 characters plus a blank on each side, 17 dashes in the rule;
    // this text of 22 makes its column 24 dashes wide.
    app.card[1].text = "A text of twenty chars";  // column 2 widens to 22
    app.card[24].description = "bell\a";
    app.card[4].text = "Caf\x82 \x03";  // shown as "Café ♥": one column a byte
    app.card[23].description = "";

    const std::vector<std::string> lines = lines_of(card_text("x.txt", 7, app));
    // Three heading lines, then five rows between six rules, then one line a cell; objective n
    // therefore stands at index 13 + n.
    ASSERT_EQ(lines.size(), 3u + 11u + 25u);
    EXPECT_EQ(lines[0], "x.txt");
    EXPECT_EQ(lines[1], "Bingo for Game by Me   v.2");
    EXPECT_EQ(lines[2], "Seed is  7");
    const std::string rule =
        "+-----------------+------------------------+-----------------+-----------------+-----------------+";
    EXPECT_EQ(lines[3], rule);
    EXPECT_EQ(lines[4], "| T1              | A text of twenty chars | T3              | T4              | "
                        "Caf\xC3\xA9 \xE2\x99\xA5          |");
    EXPECT_EQ(lines[5], rule);
    EXPECT_EQ(lines[12],
              "| T21             | T22                    | T23             | T24             | T25             |");
    EXPECT_EQ(lines[13], rule);
    EXPECT_EQ(lines[14], "  1  T1                      D1");
    EXPECT_EQ(lines[15], "  2  A text of twenty chars  D2");
    // An empty description leaves no padding behind the text.
    EXPECT_EQ(lines[37], " 24  T24");
    EXPECT_EQ(lines[18], "  5  Caf\xC3\xA9 \xE2\x99\xA5                  D5");
    EXPECT_EQ(lines[38], " 25  T25                     bell\xE2\x80\xA2");
}

TEST(CardText, ACardAnEarlierSeedDealtSaysSoUnderTheSeed)
{
    BingoApp app;
    const std::vector<std::string> lines = lines_of(card_text("x", 32, app, std::int16_t{-33}));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[2], "Seed is  32");
    EXPECT_EQ(lines[3], "same card as seed -33");
    EXPECT_TRUE(lines[4].starts_with("+---")) << lines[4];
    // Without the fourth argument the "same card" line is gone and nothing else is added or lost.
    EXPECT_EQ(lines_of(card_text("x", 32, app)).size(), lines.size() - 1);
}

TEST(CardText, NegativeSeedsShowWithoutTheBlank)
{
    BingoApp app;
    const std::vector<std::string> lines = lines_of(card_text("x", -1, app));
    EXPECT_EQ(lines[2], "Seed is -1");
}

}  // namespace
