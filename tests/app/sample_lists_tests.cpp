// The sample objective lists shipped beside the program: each loads whole,
// its texts fit a cell, and the broken example is refused with its message.
#include <gtest/gtest.h>

#include "app/objective_loader.h"
#include "headless_bingo.h"

namespace {

// Loads each sample list into a fresh headless program and checks its header, its count and the
// lengths of its texts. The folder is found from this source's own path, three parents up from the
// file name, so the lists are read from the source tree.
const std::filesystem::path lists_dir = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "lists";

struct SampleList {
    const char* file;
    const char* game;
    int objectives;
};

TEST(SampleLists, LoadWholeWithTextsThatFitACell)
{
    const SampleList lists[] = {
        {"platformer.txt", "Generic Platformer", 40},
        {"puzzle.txt", "Falling Blocks Puzzle", 30},
        {"broken_short.txt", "Too Short Example", 12},
    };
    for (const SampleList& list : lists) {
        // A new program for each list keeps objectives of the one before out of the counts.
        HeadlessBingo bingo;
        open_page(bingo);
        bingo.app.objective_file_name = (lists_dir / list.file).string();
        const LoadResult result = load_objectives(bingo.rt, bingo.app);
        EXPECT_EQ(result, LoadResult::loaded) << list.file;
        EXPECT_TRUE(bingo.dialogs.empty()) << list.file;
        EXPECT_EQ(bingo.app.game_name, list.game);
        EXPECT_EQ(bingo.app.list_author, "The Bingo Crew");
        EXPECT_FALSE(bingo.app.list_version.empty());
        ASSERT_EQ(bingo.app.objective_count, list.objectives) << list.file;
        for (const Objective& objective : bingo.app.objectives) {
            // Cells of the right column start at text column 66 of 80, which leaves 15 characters.
            EXPECT_LE(objective.text.size(), 15u) << objective.text;
            EXPECT_FALSE(objective.description.empty()) << objective.text;
            // Descriptions start at column 2, so 78 characters end at column 79.
            EXPECT_LE(objective.description.size(), 78u) << objective.text;
        }
    }
}

TEST(SampleLists, TheBrokenExampleIsTooShortForACard)
{
    // Loading itself succeeds for this list; the refusal comes from the count being below 25.
    EXPECT_EQ(load_failure_message(LoadResult::loaded, 12), "The list holds only 12 objectives; a card needs 25.");
}

}  // namespace
