// The tool's cards against the program's: whole headless runs of the program
// typing the same file and seed, the loader's dialogs in the program's words.
#include <gtest/gtest.h>

#include <sstream>

#include "cardtool/arguments.h"
#include "cardtool/card_source.h"
#include "cardtool/commands.h"
#include "tests/app/headless_bingo.h"

namespace {

// Deals cards through CardSource and holds them against a headless run of the whole program given
// the same file and seed. program_card plays the keys and returns the program's final state; the
// tool's side loads once and may then deal many seeds. Further tests check that deals from one
// source don't influence each other, that a list which can't fill a card is reported with the
// right message, and that run_cards writes a line for each seed. A source must be loaded before it
// deals, and card_source_failure tells whether it can.
const std::filesystem::path lists_dir =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "lists";

// Builds a list in the program's file format. The second argument names the objectives without a
// description, with a comma on both sides of each number, as in ",3,17,".
std::string numbered_list(int objectives, const std::string& empty_descriptions_at = "")
{
    std::string content = "BDATA_V1\nGAMENAME\nNumbered\nAUTHOR\nTester\nVERSION\n2\nOBJECTIVES_START\n";
    for (int i = 1; i <= objectives; ++i) {
        // The commas make whole numbers match: searching for ",1," finds nothing in ",3,17,",
        // where a bare "1" would be found in 17.
        const bool empty = empty_descriptions_at.find("," + std::to_string(i) + ",") != std::string::npos;
        content += "Goal " + std::to_string(i) + "," + (empty ? "" : "Do " + std::to_string(i)) + "\n";
    }
    return content + "OBJECTIVES_END\n";
}

// The program from its intro to the title screen, where Escape ends it;
// `seed_typed` is typed at the "Seed" prompt key by key.
BingoApp program_card(const std::filesystem::path& file, const std::string& seed_typed)
{
    HeadlessBingo bingo;
    // type_text hands back the time from which the next keys are counted, so the seed is typed
    // after the file name is done.
    std::uint32_t at = type_text(bingo, 4000, file.string() + "\r");
    at = type_text(bingo, at + 100, seed_typed + "\r");
    bingo.script.push_back({at + 1500, key_escape});
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns one.
    EXPECT_TRUE(run_whole(bingo)) << "the program did not reach its end";
    EXPECT_EQ(bingo.app.phase, AppPhase::Ended);
    return bingo.app;
}

struct CardCase {
    std::string list;  // a sample list's name, or "" for the written one
    std::string seed;  // as typed at the prompt and given to the tool
};

TEST(CardSource, DealsTheCardTheProgramDealsForTheSameFileAndSeed)
{
    const std::filesystem::path dir = scratch_dir("same_card");
    const std::filesystem::path written = write_file(dir / "list.txt", numbered_list(40, ",3,17,"));
    // Exactly 25 objectives, the smallest list that can fill a card.
    const std::filesystem::path exact = write_file(dir / "exact.txt", numbered_list(25));
    // Covers both ends of the seed range, zero, a negative seed, and the hexadecimal and octal
    // spellings, which the prompt and parse_seed must read alike.
    const CardCase cases[] = {
        {"puzzle.txt", "7"},
        {"puzzle.txt", "-32768"},
        {"platformer.txt", "32767"},
        {"platformer.txt", "&HFFFF"},
        {"platformer.txt", "0"},
        {"", "-1"},
        {"", "&O777"},
        {"exact.txt", "12345"},
    };
    for (const CardCase& c : cases) {
        // An empty name picks the written list, "exact.txt" the one of 25, and other names a
        // sample list.
        const std::filesystem::path file =
            c.list.empty() ? written : (c.list == "exact.txt" ? exact : lists_dir / c.list);
        SCOPED_TRACE(file.string() + " seed " + c.seed);
        const BingoApp program = program_card(file, c.seed);

        CardSource tool;
        card_source_load(tool, file.string());
        ASSERT_EQ(card_source_failure(tool), "");
        const std::optional<std::int16_t> seed = parse_seed(c.seed);
        ASSERT_TRUE(seed);
        // Checked before the cards, so that a difference in reading the seed shows up as such and
        // not just as different cells.
        EXPECT_EQ(*seed, program.seed);
        const auto& card = card_source_deal(tool, *seed);
        // The picks show which objectives were dealt, even where two of them might share a text.
        EXPECT_EQ(tool.app.deal_picks, program.deal_picks);
        for (std::size_t i = 0; i < card.size(); ++i) {
            EXPECT_EQ(card[i].text, program.card[i].text) << "cell " << i + 1;
            EXPECT_EQ(card[i].description, program.card[i].description) << "cell " << i + 1;
        }
        EXPECT_EQ(tool.app.game_name, program.game_name);
        EXPECT_TRUE(tool.errors.empty());
    }
}

// A range of seeds gives each seed's card as if it were dealt alone.
TEST(CardSource, EachCardOfARangeIsTheCardOfItsSeedAlone)
{
    // This one source deals all seven seeds in turn, while a fresh one is loaded for each seed
    // below; anything left over from an earlier deal would show as a difference.
    CardSource range;
    card_source_load(range, (lists_dir / "puzzle.txt").string());
    for (std::int16_t seed = -3; seed <= 3; ++seed) {
        const auto dealt = card_source_deal(range, seed);
        CardSource alone;
        card_source_load(alone, (lists_dir / "puzzle.txt").string());
        const auto& expected = card_source_deal(alone, seed);
        for (std::size_t i = 0; i < dealt.size(); ++i) EXPECT_EQ(dealt[i].text, expected[i].text) << "seed " << seed;
    }
}

TEST(CardSource, DifferentSeedsGiveDifferentCards)
{
    CardSource source;
    card_source_load(source, (lists_dir / "platformer.txt").string());
    // Copies, since a reference into the source would show the second deal in both and the cards
    // would seem equal.
    const auto first = card_source_deal(source, 1);
    const auto second = card_source_deal(source, 2);
    bool differ = false;
    for (std::size_t i = 0; i < first.size(); ++i) differ = differ || first[i].text != second[i].text;
    EXPECT_TRUE(differ);
}

struct FailureCase {
    const char* name;
    std::string content;  // the file is not written when this is "-"
    // The dialogs expected from the load, in order, each with the number of times it is shown.
    std::vector<ShownError> errors;
    std::string failure;
};

TEST(CardSource, LoadFailuresReportTheProgramsDialogsAndItsMessage)
{
    const std::filesystem::path dir = scratch_dir("failures");
    // The first two cases raise a dialog while loading. The short lists load without one and fail
    // only because 25 cells can't be filled; the list of one also checks the singular "objective".
    const FailureCase cases[] = {
        {"missing", "-", {{"File not found", 1}}, "Cannot open that file."},
        {"no_marker",
         "just some text\n",
         {{"Input past end of file", 1}},
         "The file holds no objectives; a card needs 25."},
        {"short", numbered_list(3), {}, "The list holds only 3 objectives; a card needs 25."},
        {"one", numbered_list(1), {}, "The list holds only 1 objective; a card needs 25."},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = dir / (std::string(c.name) + ".txt");
        if (c.content != "-") write_file(file, c.content);
        CardSource source;
        card_source_load(source, file.string());
        // Guards the loop below, which indexes both lists by the same number.
        ASSERT_EQ(source.errors.size(), c.errors.size());
        for (std::size_t i = 0; i < c.errors.size(); ++i) {
            EXPECT_EQ(source.errors[i].message, c.errors[i].message);
            EXPECT_EQ(source.errors[i].times, c.errors[i].times);
        }
        EXPECT_EQ(card_source_failure(source), c.failure);

        ToolRequest request;
        request.mode = ToolMode::cards;
        request.file = file.string();
        std::ostringstream out;
        std::ostringstream err;
        // The same failure through the command: status 2, nothing on the output, and the reason on
        // the error stream.
        EXPECT_EQ(run_cards(request, out, err), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find("no card can be dealt: " + c.failure), std::string::npos) << err.str();
        // Short lists raise no dialog, so there is no dialog text to look for.
        if (!c.errors.empty()) {
            EXPECT_NE(err.str().find(c.errors.front().message), std::string::npos) << err.str();
        }
    }
}

TEST(CardSource, RunCardsWritesOneJsonLinePerSeed)
{
    ToolRequest request;
    request.mode = ToolMode::cards;
    request.file = (lists_dir / "puzzle.txt").string();
    // Ends at the highest 16-bit seed: a 16-bit counter stepped past 32767 would wrap, so the run
    // must stop after its last seed without relying on a larger one.
    request.first_seed = 32765;
    request.last_seed = 32767;
    request.format = CardFormat::json;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(run_cards(request, out, err), 0);
    EXPECT_EQ(err.str(), "");
    std::istringstream lines(out.str());
    std::string line;
    std::vector<std::string> seeds;
    while (std::getline(lines, line)) {
        const std::size_t at = line.find("\"seed\":");
        ASSERT_NE(at, std::string::npos);
        // Skips the seven characters of "seed": with its quotes and colon and takes what stands
        // before the next comma, so "seed":32765, gives 32765.
        seeds.push_back(line.substr(at + 7, line.find(',', at) - at - 7));
    }
    EXPECT_EQ(seeds, (std::vector<std::string>{"32765", "32766", "32767"}));
}

}  // namespace
