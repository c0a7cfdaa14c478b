// Files that give no card end back at the prompts with a clear message
// instead of hanging: missing, too short, a directory, no objective list,
// and an intro that runs across midnight.
#include <gtest/gtest.h>

#include "app/card_dealing.h"
#include "app/objective_loader.h"
#include "app/prompts.h"
#include "headless_bingo.h"
#include "values/random.h"

namespace {

std::string list_file(int objectives, const std::string& start_marker = "OBJECTIVES_START")
{
    std::string content = "BDATA_V1\nGAMENAME\nRetry Game\nAUTHOR\nTester\nVERSION\n3\n" + start_marker + "\n";
    for (int i = 1; i <= objectives; ++i) content += "Goal " + std::to_string(i) + ",Do thing " + std::to_string(i) + "\n";
    return content + "OBJECTIVES_END\n";
}

std::uint32_t answer_prompts(HeadlessBingo& bingo, std::uint32_t at, const std::string& file, const std::string& seed)
{
    at = type_text(bingo, at, file + "\r");
    return type_text(bingo, at + 100, seed + "\r");
}

// Records what the prompts' area shows while the prompts are asked again.
struct PromptWatch {
    std::vector<std::string> messages;  // distinct texts seen at the message row
    int prompt_rounds = 0;
    bool file_row_blank_seen = false;
};

class LoadFailure : public ::testing::Test {
protected:
    HeadlessBingo bingo;
    std::filesystem::path dir = scratch_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path good = write_file(dir / "good.txt", list_file(30));
    PromptWatch watch;

    void SetUp() override
    {
        bingo.on_frame = [this](const Screen& frame, const BingoApp& app) {
            if (app.phase != AppPhase::Prompts) return;
            std::string message = text_at(frame, failure_row, prompt_column, 57);
            message.erase(message.find_last_not_of(' ') + 1);
            // Before the first failure the row shows the intro's white box ('?').
            const bool readable = message.find('?') == std::string::npos;
            if (readable && !message.empty() && (watch.messages.empty() || watch.messages.back() != message)) {
                watch.messages.push_back(message);
            }
            if (text_at(frame, file_prompt_row, prompt_column, 6) == "File? " &&
                text_at(frame, file_prompt_row, prompt_column + 6, 10) == std::string(10, ' ')) {
                watch.file_row_blank_seen = true;
            }
        };
    }

    // First `bad` at the prompts, then the good file with seed 11, Escape on the title.
    void run_bad_then_good(const std::string& bad)
    {
        std::uint32_t at = answer_prompts(bingo, 4000, bad, "11");
        at = answer_prompts(bingo, at + 1000, good.string(), "11");
        bingo.script.push_back({at + 1000, key_escape});
        ASSERT_TRUE(run_whole(bingo)) << "the run hung";
        EXPECT_EQ(bingo.app.phase, AppPhase::Ended);
        EXPECT_EQ(bingo.app.objective_count, 30);
        EXPECT_EQ(bingo.app.game_name, "Retry Game");
    }
};

// The card a fresh run deals from the good file and seed 11.
std::array<CardCell, 25> first_try_card(const std::filesystem::path& file)
{
    HeadlessBingo fresh;
    open_page(fresh);
    fresh.app.objective_file_name = file.string();
    load_objectives(fresh.rt, fresh.app);
    random_seed(fresh.rt.random, 11);
    deal_card(fresh.rt, fresh.app);
    return fresh.app.card;
}

TEST_F(LoadFailure, AMissingFileShowsOneDialogAndAsksAgain)
{
    run_bad_then_good((dir / "missing.txt").string());
    ASSERT_EQ(bingo.dialogs.size(), 1u);
    EXPECT_EQ(bingo.dialogs[0].caption, "Unhandled Error #53");
    EXPECT_EQ(watch.messages, std::vector<std::string>{"Cannot open that file."});
    EXPECT_TRUE(watch.file_row_blank_seen) << "the old answer is cleared before asking again";
}

TEST_F(LoadFailure, TwelveObjectivesAreReportedAndTheCardStaysAFunctionOfFileAndSeed)
{
    run_bad_then_good(write_file(dir / "short.txt", list_file(12)).string());
    EXPECT_TRUE(bingo.dialogs.empty());
    EXPECT_EQ(watch.messages, std::vector<std::string>{"The list holds only 12 objectives; a card needs 25."});
    // No number was drawn for the short list, so the retry deals the card a first try would.
    const auto expected = first_try_card(good);
    for (std::size_t i = 0; i < 25; ++i) EXPECT_EQ(bingo.app.card[i].text, expected[i].text) << "cell " << i + 1;
}

TEST_F(LoadFailure, ADirectoryShowsOneDialogAndAsksAgain)
{
    std::filesystem::create_directories(dir / "folder");
    run_bad_then_good((dir / "folder").string());
    EXPECT_EQ(bingo.dialogs.size(), 1u);
    ASSERT_EQ(watch.messages.size(), 1u);
    EXPECT_TRUE(watch.messages[0] == "Cannot read that file." || watch.messages[0] == "Cannot open that file.")
        << watch.messages[0];
}

TEST_F(LoadFailure, AFileWithoutAnObjectiveListAsksAgain)
{
    run_bad_then_good(write_file(dir / "no_start.txt", list_file(30, "OBJECTIVES_BEGIN")).string());
    EXPECT_TRUE(bingo.dialogs.empty());
    EXPECT_EQ(watch.messages, std::vector<std::string>{"The file holds no objectives; a card needs 25."});
}

TEST_F(LoadFailure, AFileWithoutMarkersShowsOneDialogThenAsksAgain)
{
    run_bad_then_good(write_file(dir / "plain.txt", "just some text\nnothing more\n").string());
    ASSERT_EQ(bingo.dialogs.size(), 1u);
    EXPECT_EQ(bingo.dialogs[0].caption, "Unhandled Error #62");
    EXPECT_EQ(watch.messages, std::vector<std::string>{"The file holds no objectives; a card needs 25."});
}

TEST_F(LoadFailure, SeveralFailuresInARowEachShowTheirMessage)
{
    std::uint32_t at = answer_prompts(bingo, 4000, (dir / "missing.txt").string(), "1");
    at = answer_prompts(bingo, at + 1000, write_file(dir / "short.txt", list_file(3)).string(), "2");
    at = answer_prompts(bingo, at + 1000, good.string(), "11");
    bingo.script.push_back({at + 1000, key_escape});
    ASSERT_TRUE(run_whole(bingo));
    EXPECT_EQ(watch.messages, (std::vector<std::string>{"Cannot open that file.",
                                                        "The list holds only 3 objectives; a card needs 25."}));
    EXPECT_EQ(bingo.app.seed, 11);
    const auto expected = first_try_card(good);
    EXPECT_EQ(bingo.app.card[0].text, expected[0].text);
}

TEST_F(LoadFailure, TheMessageIsGoneOnceAGoodFileIsNamed)
{
    std::optional<Screen> title;
    bingo.on_frame = [&](const Screen& frame, const BingoApp& app) {
        if (app.phase == AppPhase::TitleScreen && !title) title = frame;
    };
    std::uint32_t at = answer_prompts(bingo, 4000, (dir / "missing.txt").string(), "1");
    at = answer_prompts(bingo, at + 1000, good.string(), "11");
    bingo.script.push_back({at + 1000, key_escape});
    ASSERT_TRUE(run_whole(bingo));
    ASSERT_TRUE(title);
    // The first title frame is presented before any scrolling.
    EXPECT_EQ(text_at(*title, failure_row, prompt_column, 22), std::string(22, ' '));
}

TEST(IntroAcrossMidnight, DeadlinesPastMidnightAreMet)
{
    // The program starts 1.5 s before midnight: the two-second deadline lies
    // beyond 86400, which the clock never shows.
    HeadlessBingo bingo(86'400'000 - 1'500);
    bingo.close_at_ms = 9000;
    ASSERT_TRUE(run_whole(bingo));
    EXPECT_EQ(bingo.app.phase, AppPhase::Prompts);
}

TEST(IntroAcrossMidnight, TheFlashDeadlinePastMidnightIsMet)
{
    // The grow phase ends just before midnight; its 0.3 s flash deadline does not.
    HeadlessBingo bingo(86'400'000 - 2'150);
    bingo.close_at_ms = 9000;
    ASSERT_TRUE(run_whole(bingo));
    EXPECT_EQ(bingo.app.phase, AppPhase::Prompts);
}

}  // namespace
