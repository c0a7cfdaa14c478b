// The web bingo board form of a card: one line, a JSON array of 25 objects
// whose "name" is a cell's text as the player reads it, in row order.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string_view>

#include "cardtool/board_json.h"
#include "cardtool/card_source.h"
#include "os/code_page_437.h"
#include "cardtool/tool/run_tool.h"

namespace {

// Reads boards back with a small strict parser and compares the names with the cell texts, first
// for a card filled by hand and then for the tool's whole output. board_names walks the array and
// leaves each string to json_string_at, both moving one shared position forward. The parser
// accepts the exact layout and nothing looser, so a stray blank or an extra key fails the test.
// The sample lists are found from this source's own path, three levels up.
const std::filesystem::path lists_dir =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "lists";

// A JSON string at `at`, its escapes undone; the ones a board may hold are
// quotes, backslashes and \u00XX.
std::optional<std::string> json_string_at(std::string_view json, std::size_t& at)
{
    if (at >= json.size() || json[at] != '"') return std::nullopt;
    std::string value;
    // Starts behind the opening quote and stops at the first unescaped one, since the branches
    // below step over escapes whole.
    for (++at; at < json.size() && json[at] != '"'; ++at) {
        if (json[at] != '\\') {
            value += json[at];
        } else if (json.substr(at, 4) == "\\u00" && at + 6 <= json.size()) {
            value += static_cast<char>(std::stoi(std::string(json.substr(at + 4, 2)), nullptr, 16));
            at += 5;
        } else if (at + 1 < json.size() && (json[at + 1] == '"' || json[at + 1] == '\\')) {
            value += json[++at];
        } else {
            return std::nullopt;
        }
    }
    // The text ran out before a closing quote.
    if (at >= json.size()) return std::nullopt;
    // Leaves `at` just behind the closing quote, where board_names expects the brace.
    ++at;
    return value;
}

// The names of a board, or nullopt when `json` is not exactly an array of
// {"name":...} objects.
std::optional<std::vector<std::string>> board_names(std::string_view json)
{
    std::vector<std::string> names;
    // Skips the opening bracket, which the next line checks.
    std::size_t at = 1;
    if (json.empty() || json[0] != '[') return std::nullopt;
    while (at < json.size()) {
        constexpr std::string_view key = "{\"name\":";
        if (json.substr(at, key.size()) != key) return std::nullopt;
        at += key.size();
        std::optional<std::string> name = json_string_at(json, at);
        // After a string that ends the text, `at` equals the size; substr then gives an empty
        // view, which is refused here.
        if (!name || json.substr(at, 1) != "}") return std::nullopt;
        names.push_back(std::move(*name));
        ++at;
        // Compares the whole rest, so anything after the closing bracket is refused, a newline
        // included.
        if (json.substr(at) == "]") return names;
        if (json.substr(at, 1) != ",") return std::nullopt;
        ++at;
    }
    // Reached when the text ends after "[" or after a comma.
    return std::nullopt;
}

TEST(BoardJson, TheTwentyFiveNamesAreTheCellTextsAsShown)
{
    BingoApp app;
    for (int i = 0; i < card_cells; ++i) app.card[static_cast<std::size_t>(i)].text = "T" + std::to_string(i + 1);
    app.card[0].text = "say \"hi\" \\o/";
    // Bytes of code page 437: \x82 is an e with an acute accent and \x03 a heart, expected below
    // as UTF-8.
    app.card[7].text = "Caf\x82 \x03";
    // The length is given because a plain literal would end at the NUL.
    app.card[24].text = std::string("nul\0", 4);
    const std::string json = board_json(app);
    EXPECT_EQ(json.find('\n'), std::string::npos);
    const std::optional<std::vector<std::string>> names = board_names(json);
    ASSERT_TRUE(names) << json;
    ASSERT_EQ(names->size(), 25u);
    EXPECT_EQ((*names)[0], "say \"hi\" \\o/");
    EXPECT_EQ((*names)[1], "T2");
    EXPECT_EQ((*names)[7], "Caf\xC3\xA9 \xE2\x99\xA5");
    EXPECT_EQ((*names)[24], std::string("nul\0", 4));
}

TEST(BoardJson, TheToolPrintsOneBoardLinePerSeedInCellOrder)
{
    const std::string list = (lists_dir / "puzzle.txt").string();
    const std::vector<std::string> arguments = {list, "--board", "--seeds", "6..7"};
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(run_tool(arguments, out, err), 0) << err.str();
    std::istringstream lines(out.str());
    CardSource source;
    // Loads the same list directly, so the expected cards come from the dealing code and not from
    // the printed text.
    card_source_load(source, list);
    for (std::int16_t seed = 6; seed <= 7; ++seed) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        const std::optional<std::vector<std::string>> names = board_names(line);
        ASSERT_TRUE(names) << line;
        const auto& card = card_source_deal(source, seed);
        ASSERT_EQ(names->size(), card.size());
        for (std::size_t i = 0; i < card.size(); ++i) EXPECT_EQ((*names)[i], code_page_437_to_utf8(card[i].text));
    }
    EXPECT_TRUE(out.str().ends_with("]\n"));
    std::string extra;
    // Two seeds must give two lines, so a third read has to fail.
    EXPECT_FALSE(std::getline(lines, extra)) << extra;
}

}  // namespace
