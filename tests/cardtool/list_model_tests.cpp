// The model of a list, built from the loader's record of its run: the same
// objectives as the loader on the format's edge cases, and the items each
// value came from.
#include <gtest/gtest.h>

#include "cardtool/list_model.h"
#include "tests/app/headless_bingo.h"
#include "tests/cardtool/model_agreement.h"

namespace {

// Checks that the model rebuilt from a tape tells the same story as the loader. replay() writes a
// list, records the tape, builds the model from it, loads the same file separately and compares
// the two. The tests then look at the number of objectives, at the items that each value came
// from, and at files that end early or do not exist.
const std::string header = "BDATA_V1\nGAMENAME\nGame\nAUTHOR\nMe\nVERSION\n1\n";

// Gives one line a pair, ended by a newline, so that whatever is appended starts a new line.
std::string pairs(int from, int to)
{
    std::string lines;
    for (int i = from; i <= to; ++i) lines += "t" + std::to_string(i) + ",d" + std::to_string(i) + "\n";
    return lines;
}

// Keeps the tape beside the model because the model refers to items by their index in the tape;
// the disagreement is empty when model and loader match.
struct Replayed {
    ListTape tape;
    ListModel model;
    std::string disagreement;
};

Replayed replay(const std::string& content)
{
    const std::filesystem::path file = write_file(scratch_dir("model") / "list.txt", content);
    Replayed out{list_tape_read(file.string()), {}, {}};
    // The model is built from the tape already stored in the result, so its indexes belong to the
    // tape that the tests look them up in.
    out.model = list_model_build(out.tape);
    CardSource loaded;
    card_source_load(loaded, file.string());
    out.disagreement = model_disagreement(out.tape, out.model, loaded);
    return out;
}

struct AgreementCase {
    const char* name;
    std::string content;
    // A fixed number besides the comparison, so a mistake shared by the model and the loader would
    // still show.
    int objectives;
};

TEST(ListModel, AgreesWithTheLoaderOnTheFormatsEdgeCases)
{
    // Quotes and blanks around a marker do not matter, but its case does. Several counts come from
    // rounding half the items to even: a stray item gives 51 and 26 objectives, a text alone 59
    // and 30, a second start marker 53 and 26. Ctrl-Z ends the file, so the pairs after it do not
    // count.
    const AgreementCase cases[] = {
        {"plain", header + "OBJECTIVES_START\n" + pairs(1, 30) + "OBJECTIVES_END\n", 30},
        {"quoted markers",
         "\"BDATA_V1\"\n\t GAMENAME \nG\nA\nB\nC\nD\n \"OBJECTIVES_START\"\n" + pairs(1, 25) + "OBJECTIVES_END", 25},
        {"lower-case marker", "bdata_v1\nGAMENAME\nG\nA\nB\nC\nD\nOBJECTIVES_START\n" + pairs(1, 25), 0},
        {"gamename first", "GAMENAME\nBDATA_V1\nG\nA\nB\nC\nD\nOBJECTIVES_START\n" + pairs(1, 25), 0},
        {"empty lines", header + "OBJECTIVES_START\n\n" + pairs(1, 10) + "\n\n" + pairs(11, 25) + "\nOBJECTIVES_END\n",
         25},
        {"stray item", header + "OBJECTIVES_START\n" + pairs(1, 25) + "stray\nOBJECTIVES_END\nafter\n", 26},
        {"two empty descriptions",
         header + "OBJECTIVES_START\n" + pairs(1, 4) + "t5,\n" + pairs(6, 20) + "t21,\n" + pairs(22, 30) +
             "OBJECTIVES_END\n",
         29},
        {"text alone", header + "OBJECTIVES_START\n" + pairs(1, 4) + "t5\n" + pairs(6, 30) + "OBJECTIVES_END\n", 30},
        {"no end marker", header + "OBJECTIVES_START\n" + pairs(1, 27), 27},
        {"two start markers",
         header + "OBJECTIVES_START\n" + pairs(1, 5) + "OBJECTIVES_START\n" + pairs(6, 26) + "OBJECTIVES_END\n", 26},
        {"start marker in header",
         "BDATA_V1\nGAMENAME\nG\nOBJECTIVES_START\nx\ny\nz\nOBJECTIVES_START\n" + pairs(1, 25) + "OBJECTIVES_END\n",
         25},
        {"header cut short", "BDATA_V1\nGAMENAME\nG\n", 0},
        {"list runs out", header + "OBJECTIVES_START\n" + pairs(1, 25) + "odd", 26},
        {"empty file", "", 0},
        {"ctrl-z inside", header + "OBJECTIVES_START\n" + pairs(1, 26) + "\x1a" + pairs(27, 30), 26},
    };
    for (const AgreementCase& c : cases) {
        const Replayed r = replay(c.content);
        EXPECT_EQ(r.disagreement, "") << c.name;
        EXPECT_EQ(model_objective_count(r.model), c.objectives) << c.name;
    }
}

TEST(ListModel, RemembersWhereEachValueCameFrom)
{
    const Replayed r =
        replay("note\n" + header + "skipped\nOBJECTIVES_START\n" + pairs(1, 25) + "stray\nOBJECTIVES_END\n");
    // Turns an item index into its line; at() throws if the index is not on the tape, so an unset
    // item fails the test.
    const auto line = [&](std::size_t item) { return r.tape.items.at(item).line; };
    EXPECT_EQ(line(r.model.format_marker), 2);
    EXPECT_EQ(line(r.model.header_marker), 3);
    EXPECT_EQ(line(r.model.header_items[0]), 4);
    EXPECT_EQ(line(r.model.header_items[4]), 8);
    EXPECT_EQ(line(r.model.count_start), 10);
    EXPECT_EQ(line(r.model.count_end), 37);
    // Counting and reading are recorded apart, and with a single start marker they begin at the
    // same item.
    EXPECT_EQ(r.model.read_start, r.model.count_start);
    EXPECT_EQ(r.model.counted_items, 51);
    ASSERT_EQ(r.model.objectives.size(), 26u);
    EXPECT_EQ(line(r.model.objectives[0].text_item), 11);
    // The 26th objective is the stray item with "OBJECTIVES_END" as its description.
    EXPECT_EQ(r.model.objectives[25].text_item + 1, r.model.objectives[25].description_item);
    EXPECT_EQ(r.model.objectives[25].description_item, r.model.count_end);
    // Taking the end marker as a description is not running out, since there was still an item to
    // read.
    EXPECT_FALSE(r.model.read_ran_out);
}

TEST(ListModel, ReadingPastTheEndKeepsWhatWasRead)
{
    const Replayed r = replay(header + "OBJECTIVES_START\n" + pairs(1, 25) + "odd");
    ASSERT_EQ(r.model.objectives.size(), 26u);
    EXPECT_TRUE(r.model.read_ran_out);
    // Half of 51 rounds to 26, but nothing follows "odd". The last objective is kept with its text
    // and marked as having no description item.
    EXPECT_EQ(r.model.objectives.back().description_item, no_item);
    EXPECT_EQ(r.disagreement, "");
}

TEST(ListModel, AMissingFileIsNotOpened)
{
    // Recording a missing file still returns a tape, and the failure reaches the caller through
    // the model's result.
    const ListTape tape = list_tape_read((scratch_dir("model_missing") / "none.txt").string());
    EXPECT_EQ(list_model_build(tape).result, LoadResult::cannot_open);
}

}  // namespace
