// The card `bingo-card --json` prints for a list and a seed is the card the program shows for
// them, read back from its window: the header, the 25 cell texts and a description. A seed the
// tool calls a repeat deals the earlier seed's card in the program, the header line of
// `--check` is the title screen's, and `--png -` writes to a pipe but not to a terminal.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string_view>

#include "bingo_play.h"
#include "card_view.h"
#include "dealt_card.h"
#include "screen_reader.h"
#include "tests/support/temp_files.h"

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

struct ShownCard {
    std::array<std::string, 25> texts;
    std::string description_14;  // with the frame on cell 14
};

// Starts play and reads the 25 cell texts and a description. Cell 13 is
// read once the frame has moved on, since the frame covers a 15th
// character; cell 14 then loses its 15th character instead.
ShownCard play_and_read_card(RunningProgram& program)
{
    const std::array<std::string, 25> before = image_read_card(start_play(program));
    press_keys(program, {"Right"});
    const std::optional<Image> after = wait_for_frame_at(program, 14);
    if (!after) throw std::runtime_error(frame_report(program_screenshot(program), 14));
    ShownCard card{image_read_card(*after), description_line(*after)};
    card.texts[13] = before[13];
    return card;
}

void expect_same_texts(const ShownCard& shown, const ToolCard& card)
{
    ASSERT_EQ(card.texts.size(), 25u);
    ASSERT_EQ(card.descriptions.size(), 25u);
    for (std::size_t cell = 0; cell < 25; ++cell) EXPECT_EQ(shown.texts[cell], card.texts[cell]) << "cell " << cell + 1;
    EXPECT_EQ(shown.description_14, card.descriptions[13]);
}

TEST(BingoCardTool, TheToolsCardIsTheCardTheProgramShows)
{
    const ToolCard card = tool_card("platformer.txt", 555);

    RunningProgram program = bingo_launch();
    answer_prompts(program, "lists/platformer.txt", "555");
    const Image title = wait_for_title_screen(program);
    EXPECT_EQ(image_read_text(title, 1, 1, static_cast<int>(card.header.size())), card.header);
    expect_same_texts(play_and_read_card(program), card);
    EXPECT_EQ(program_close(program), 0);
}

// The seeding keeps 16 bits of the seed's pattern, which -33 and 32 share.
TEST(BingoCardTool, ASeedTheToolCallsARepeatDealsTheEarlierSeedsCard)
{
    const std::string json =
        command_output(BINGO_CARD_TOOL, {"--json", sample_list_path("platformer.txt").string(), "--seeds", "-33..32"});
    // The last of the 66 lines, seed 32's, and only it, names an earlier seed.
    const std::size_t last_line = json.rfind('\n', json.size() - 2) + 1;
    const std::string last = json.substr(last_line);
    EXPECT_NE(last.find(",\"seed\":32,"), std::string::npos) << last;
    EXPECT_TRUE(last.ends_with("],\"same_as\":-33}\n")) << last;
    EXPECT_EQ(json.find("same_as"), last_line + last.find("same_as"));
    const ToolCard earlier = tool_card("platformer.txt", -33);

    RunningProgram program = bingo_launch();
    answer_prompts(program, "lists/platformer.txt", "32");
    wait_for_title_screen(program);
    expect_same_texts(play_and_read_card(program), earlier);
    EXPECT_EQ(program_close(program), 0);
}

std::string file_bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The title screen draws the bytes of a UTF-8 "é" (C3 A9) as the code page
// 437 glyphs they stand for, and the check reports those glyphs ("├⌐").
TEST(BingoCardTool, TheChecksHeaderLineIsTheTitleScreensHeader)
{
    std::string content = file_bytes(sample_list_path("puzzle.txt"));
    const std::string name = "Falling Blocks Puzzle";
    ASSERT_NE(content.find(name), std::string::npos);
    content.replace(content.find(name), name.size(), "Caf\xC3\xA9 Puzzle");
    const TempDir folder("bingo-card-list");
    const std::string list = folder.write("cafe.txt", content);

    const CommandResult check = command_run(BINGO_CARD_TOOL, {"--check", list});
    EXPECT_EQ(check.exit_code, 1) << check.output;
    EXPECT_NE(check.output.find("Header line: \"Bingo for Caf\xE2\x94\x9C\xE2\x8C\x90 Puzzle by The Bingo Crew   "
                                "v.1.0\"\n"),
              std::string::npos)
        << check.output;
    EXPECT_NE(check.output.find("the title screen shows them as code page 437 characters"), std::string::npos)
        << check.output;

    RunningProgram program = bingo_launch();
    answer_prompts(program, list, "7");
    const Image title = wait_for_title_screen(program);
    const std::string header = "Bingo for Caf\xC3\xA9 Puzzle by The Bingo Crew   v.1.0";
    EXPECT_EQ(image_read_text(title, 1, 1, static_cast<int>(header.size())), header);
    EXPECT_EQ(program_close(program), 0);
}

TEST(BingoCardTool, APictureNamedDashGoesToAPipeButNotToATerminal)
{
    const std::string list = sample_list_path("puzzle.txt").string();
    const TempDir folder("bingo-card-png");
    const std::string picture = folder.path("card.png");
    command_output(BINGO_CARD_TOOL, {list, "9", "--png", picture});
    const std::string piped = command_output(BINGO_CARD_TOOL, {list, "9", "--png", "-"});
    EXPECT_TRUE(piped.starts_with("\x89PNG\r\n\x1A\n"));
    EXPECT_EQ(piped, file_bytes(picture));

    // script(1) gives the tool a terminal as its standard output.
    const CommandResult terminal =
        command_run("script", {"-qec", "'" + std::string(BINGO_CARD_TOOL) + "' '" + list + "' 9 --png -", "/dev/null"});
    EXPECT_EQ(terminal.exit_code, 64) << terminal.output;
    EXPECT_NE(terminal.output.find("bingo-card: --png - writes the picture to standard output, which is a terminal"),
              std::string::npos)
        << terminal.output;
    EXPECT_EQ(terminal.output.find("PNG"), std::string::npos);
}

}  // namespace
