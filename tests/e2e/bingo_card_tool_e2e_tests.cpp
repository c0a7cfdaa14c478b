// The card `bingo-card --json` prints for a list and a seed is the card the program shows for
// them, read back from its window: the header, the 25 cell texts and a description.

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "bingo_play.h"
#include "card_view.h"
#include "dealt_card.h"
#include "screen_reader.h"

namespace {

// The values of every `"key":"..."` string field of the tool's JSON, in
// order. The sample lists are plain ASCII, which the tool writes as it is
// but for quotes, backslashes and control bytes (as \u00XX): that is all
// this undoes.
std::vector<std::string> json_strings(std::string_view json, const std::string& key)
{
    std::vector<std::string> values;
    const std::string opening = "\"" + key + "\":\"";
    for (std::size_t at = json.find(opening); at != std::string_view::npos; at = json.find(opening, at)) {
        at += opening.size();
        std::string value;
        while (at < json.size() && json[at] != '"') {
            if (json[at] == '\\' && at + 1 < json.size() && json[at + 1] == 'u') {
                value += static_cast<char>(std::stoi(std::string(json.substr(at + 2, 4)), nullptr, 16));
                at += 6;
            } else {
                if (json[at] == '\\') ++at;
                value += json[at++];
            }
        }
        values.push_back(value);
    }
    return values;
}

struct ToolCard {
    std::string header;
    std::vector<std::string> texts;
    std::vector<std::string> descriptions;
};

ToolCard tool_card(const std::string& list, int seed)
{
    const std::string json =
        command_output(BINGO_CARD_TOOL, {"--json", sample_list_path(list).string(), std::to_string(seed)});
    const auto one = [&](const std::string& key) {
        const auto values = json_strings(json, key);
        return values.size() == 1 ? values[0] : "(" + std::to_string(values.size()) + " fields " + key + ")";
    };
    return {"Bingo for " + one("game_name") + " by " + one("author") + "   v." + one("version"),
            json_strings(json, "text"), json_strings(json, "description")};
}

TEST(BingoCardTool, TheToolsCardIsTheCardTheProgramShows)
{
    const ToolCard card = tool_card("platformer.txt", 555);
    ASSERT_EQ(card.texts.size(), 25u);
    ASSERT_EQ(card.descriptions.size(), 25u);

    RunningProgram program = bingo_launch();
    answer_prompts(program, "lists/platformer.txt", "555");
    const Image title = wait_for_title_screen(program);
    EXPECT_EQ(image_read_text(title, 1, 1, static_cast<int>(card.header.size())), card.header);

    // Cell 13 is read once the frame has moved on, since the frame covers
    // a 15th character; cell 14 then loses its 15th character instead.
    const std::array<std::string, 25> before = image_read_card(start_play(program));
    press_keys(program, {"Right"});
    const std::optional<Image> after = wait_for_frame_at(program, 14);
    ASSERT_TRUE(after) << frame_report(program_screenshot(program), 14);
    const std::array<std::string, 25> shown = image_read_card(*after);
    for (int cell = 1; cell <= 25; ++cell) {
        const std::string& read = cell == 14 ? before[cell - 1] : shown[cell - 1];
        EXPECT_EQ(read, card.texts[cell - 1]) << "cell " << cell;
    }
    EXPECT_EQ(description_line(*after), card.descriptions[13]);
    EXPECT_EQ(program_close(program), 0);
}

}  // namespace
