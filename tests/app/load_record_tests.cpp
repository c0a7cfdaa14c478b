// The loader's record of its run: the item each value came from, and a run
// with a record that shows and loads exactly what a run without one does.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/load_record.h"
#include "app/objective_loader.h"
#include "headless_bingo.h"

namespace {

struct LoadRun {
    LoadResult result = LoadResult::loaded;
    std::vector<std::string> dialogs;  // caption and body of each
    std::vector<std::string> values;   // the header fields, then each objective's text and description
};

LoadRun load(const std::filesystem::path& file, LoadRecord* record)
{
    HeadlessBingo bingo;
    open_page(bingo);
    bingo.app.objective_file_name = file.string();
    LoadRun run;
    EXPECT_TRUE(run_step(bingo, [&] { run.result = load_objectives(bingo.rt, bingo.app, record); }));
    for (const ShownDialog& dialog : bingo.dialogs) run.dialogs.push_back(dialog.caption + "|" + dialog.body);
    run.values = {bingo.app.game_name, bingo.app.list_author, bingo.app.list_version};
    for (const Objective& objective : bingo.app.objectives) {
        run.values.push_back(objective.text);
        run.values.push_back(objective.description);
    }
    return run;
}

TEST(LoadRecord, NotesTheItemEachValueCameFrom)
{
    // Items: 0 note, 1-2 markers, 3-7 header, 8 start, 9 t1, 10 d1, 11 "", 12 t2, 13 end, 14 after.
    const auto file = write_file(scratch_dir("load_record") / "list.txt",
                                 "note\nBDATA_V1\nGAMENAME\nG\nx\nA\ny\nV\nOBJECTIVES_START\nt1,d1\n\nt2\n"
                                 "OBJECTIVES_END\nafter\n");
    LoadRecord record;
    ASSERT_EQ(load(file, &record).result, LoadResult::loaded);
    EXPECT_EQ(record.format_marker, 1u);
    EXPECT_EQ(record.header_marker, 2u);
    EXPECT_EQ(record.header_items, (std::array<std::size_t, header_item_count>{3, 4, 5, 6, 7}));
    EXPECT_EQ(record.count_start, 8u);
    EXPECT_EQ(record.count_end, 13u);
    EXPECT_EQ(record.count_stop, 13u);
    EXPECT_EQ(record.counted_items, 3);
    EXPECT_EQ(record.count_next, 14u);
    EXPECT_EQ(record.read_start, 8u);
    // Three items make two objectives; the second pairs t2 with the end marker.
    ASSERT_EQ(record.objectives.size(), 2u);
    EXPECT_EQ(record.objectives[0].text_item, 9u);
    EXPECT_EQ(record.objectives[0].description_item, 10u);
    EXPECT_EQ(record.objectives[1].text_item, 12u);
    EXPECT_EQ(record.objectives[1].description_item, 13u);
    EXPECT_EQ(record.read_next, 14u);
    EXPECT_FALSE(record.read_ran_out);
}

TEST(LoadRecord, ARunWithARecordShowsAndLoadsWhatARunWithoutOneDoes)
{
    const std::string header = "BDATA_V1\nGAMENAME\nGame\nAUTHOR\nMe\nVERSION\n1\n";
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"plain", header + "OBJECTIVES_START\nt1,d1\nt2,d2\nOBJECTIVES_END\n"},
        {"no markers", "just a line\n"},
        {"runs out", header + "OBJECTIVES_START\nt1,d1\nodd"},
    };
    const std::filesystem::path dir = scratch_dir("load_record_same");
    for (const auto& c : cases) {
        const auto file = write_file(dir / "list.txt", c.content);
        LoadRecord record;
        const LoadRun with = load(file, &record);
        const LoadRun without = load(file, nullptr);
        EXPECT_EQ(with.result, without.result) << c.name;
        EXPECT_EQ(with.dialogs, without.dialogs) << c.name;
        EXPECT_EQ(with.values, without.values) << c.name;
        EXPECT_EQ(record.objectives.size() * 2 + 3, with.values.size()) << c.name;
    }
}

}  // namespace
