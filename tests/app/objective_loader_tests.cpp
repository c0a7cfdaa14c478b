// The objective file: markers, header fields, counting and pairing of items,
// the loader's two messages, its error dialogs, and its ending after a failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/objective_loader.h"
#include "errors/error_state.h"
#include "headless_bingo.h"
#include "values/file_reader.h"

namespace {

// The tests write small list files and run them through `load_objectives`, then check the fields
// it leaves in `bingo.app`, the rows it prints and the dialogs it raises. The loader goes over the
// list twice: one pass counts the non-empty items between the markers, and half that count,
// rounded to even, is the number of text and description pairs the second pass reads. Many
// expected numbers below come from the two passes treating empty items and markers differently.
// Each test gets its own page and directory, and `expect_file_closed` ends those that also check
// that the file was released.
struct Loaded {
    LoadResult result;
    std::vector<ShownDialog> dialogs;
};

// Loads `content` through the whole loader on a fresh page; the cursor stands
// where the prompts leave it, at row 18.
class LoaderTest : public ::testing::Test {
protected:
    HeadlessBingo bingo;
    // The directory is named after the running test, so tests that all write `list.txt` do not
    // share one file.
    std::filesystem::path dir = scratch_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override
    {
        open_page(bingo);
        // The loader prints from the cursor, so this row fixes where the tests look: the first
        // message on row 18, a second one on row 19.
        bingo.rt.page->cursor_row = 18;
    }

    LoadResult load_file(const std::filesystem::path& path)
    {
        bingo.app.objective_file_name = path.string();
        // This start value survives if the program ends inside the loader, because the assignment
        // in the lambda is then never reached. A test that expects the program to end must
        // therefore watch for the return itself, as `NoAnswerEndsTheProgramAtTheFirstDialog` does.
        LoadResult result = LoadResult::loaded;
        EXPECT_TRUE(run_step(bingo, [&] { result = load_objectives(bingo.rt, bingo.app); }));
        return result;
    }

    LoadResult load(const std::string& content) { return load_file(write_file(dir / "list.txt", content)); }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const Objective& objective : bingo.app.objectives) out.push_back(objective.text);
        return out;
    }

    // The error number is the part of the caption after '#', so "Unhandled Error #53" gives 53. A
    // caption without '#' makes `find` return npos, which wraps to 0 when 1 is added; `stoul` then
    // gets the whole caption and throws if it does not start with a number.
    std::vector<std::uint32_t> dialog_numbers() const
    {
        std::vector<std::uint32_t> numbers;
        for (const ShownDialog& dialog : bingo.dialogs) {
            numbers.push_back(static_cast<std::uint32_t>(std::stoul(dialog.caption.substr(dialog.caption.find('#') + 1))));
        }
        return numbers;
    }

    // File number 1 must be free again whatever happened.
    void expect_file_closed()
    {
        Text ignored;
        // Asking a closed number for its end raises an error, and that error is the proof wanted
        // here. A file left open would leave the error number unset.
        EXPECT_EQ(file_at_end(bingo.rt.files, 1), 0);
        EXPECT_EQ(bingo.rt.errors.error_number.load(), error_code::bad_file_name_or_number)
            << "file number 1 is still open";
        // The probe's own error is wiped so that it cannot be taken for one raised by later code.
        bingo.rt.errors.error_number.store(0);
    }
};

// Builds everything up to the list; the caller adds the start marker, so a test can leave it out,
// double it or follow it with odd items. Only the positions of the author and version lines
// matter: other tests put "x" and "y" where the labels stand.
std::string header(const std::string& name = "Game", const std::string& author = "Author",
                   const std::string& version = "1.0")
{
    return "BDATA_V1\nGAMENAME\n" + name + "\nAUTHOR\n" + author + "\nVERSION\n" + version + "\n";
}

std::string objective_lines(int from, int to)
{
    std::string lines;
    for (int i = from; i <= to; ++i) lines += "t" + std::to_string(i) + ",d" + std::to_string(i) + "\n";
    return lines;
}

TEST_F(LoaderTest, ReadsTheHeaderAndEveryObjective)
{
    EXPECT_EQ(load(header("Jumping Game", "Someone", "2.5") + "OBJECTIVES_START\n" + objective_lines(1, 30) +
                   "OBJECTIVES_END\nanything after the end\n"),
              LoadResult::loaded);
    EXPECT_EQ(bingo.app.game_name, "Jumping Game");
    EXPECT_EQ(bingo.app.list_author, "Someone");
    EXPECT_EQ(bingo.app.list_version, "2.5");
    ASSERT_EQ(bingo.app.objective_count, 30);
    ASSERT_EQ(bingo.app.objectives.size(), 30u);
    EXPECT_EQ(bingo.app.objectives[0].text, "t1");
    EXPECT_EQ(bingo.app.objectives[0].description, "d1");
    EXPECT_EQ(bingo.app.objectives[29].text, "t30");
    EXPECT_EQ(bingo.app.objectives[29].description, "d30");
    EXPECT_TRUE(bingo.dialogs.empty());
    EXPECT_EQ(row_text(*bingo.rt.page, 18), "") << "no message for a good file";
    expect_file_closed();
}

TEST_F(LoaderTest, MarkersMatchThroughBlanksTabsAndQuotes)
{
    // The comma in the game name is inside quotes and must not split the item. If it did, each
    // later header field would move by one place.
    const std::string content = "  \"BDATA_V1\"\t\n\tGAMENAME  \n\"Quoted, Game\"\nx\nme\ny\n3\n"
                                "   OBJECTIVES_START\t\n" +
                                objective_lines(1, 25) + "\t\"OBJECTIVES_END\"\n";
    EXPECT_EQ(load(content), LoadResult::loaded);
    EXPECT_EQ(bingo.app.game_name, "Quoted, Game");
    EXPECT_EQ(bingo.app.objective_count, 25);
    EXPECT_EQ(row_text(*bingo.rt.page, 18), "");
}

TEST_F(LoaderTest, LowerCaseMarkersDoNotMatch)
{
    const std::string content = "bdata_v1\ngamename\nG\nx\nA\ny\nV\nobjectives_start\n" + objective_lines(1, 25);
    // The result is `loaded` even though nothing was found, since the file could be opened and
    // read. It is the count of 0 that `load_failure_message` turns into a refusal.
    EXPECT_EQ(load(content), LoadResult::loaded);
    EXPECT_EQ(row_text(*bingo.rt.page, 18), "NOTHING VALID!");
    EXPECT_EQ(row_text(*bingo.rt.page, 19), "GAME NAME IS MISSING!");
    EXPECT_EQ(bingo.app.objective_count, 0);
    // The first header item is read past the end: one dialog, and then no more.
    EXPECT_EQ(dialog_numbers(), std::vector<std::uint32_t>{error_code::input_past_end});
    EXPECT_EQ(load_failure_message(LoadResult::loaded, 0), "The file holds no objectives; a card needs 25.");
    expect_file_closed();
}

// The name is looked for only after the format marker, and here GAMENAME already lies behind it.
// The header items are then read past the end, which gives the single dialog, and the count stays
// 0 although 25 lines follow the start marker.
TEST_F(LoaderTest, GameNameBeforeTheFormatMarkerIsNotFound)
{
    const std::string content = "GAMENAME\nG\nx\nA\ny\nV\nBDATA_V1\nOBJECTIVES_START\n" + objective_lines(1, 25);
    EXPECT_EQ(load(content), LoadResult::loaded);
    EXPECT_EQ(row_text(*bingo.rt.page, 18), "GAME NAME IS MISSING!");
    EXPECT_EQ(bingo.app.game_name, "");
    EXPECT_EQ(dialog_numbers(), std::vector<std::uint32_t>{error_code::input_past_end});
    EXPECT_EQ(bingo.app.objective_count, 0);
}

TEST_F(LoaderTest, EmptyLinesBetweenObjectivesAreNeitherCountedNorStored)
{
    const std::string content = header() + "OBJECTIVES_START\n\n" + "t1\nd1\n\n\n   \nt2\nd2\n\n" +
                                objective_lines(3, 26) + "\nOBJECTIVES_END\n";
    EXPECT_EQ(load(content), LoadResult::loaded);
    ASSERT_EQ(bingo.app.objective_count, 26);
    EXPECT_EQ(bingo.app.objectives[0].text, "t1");
    EXPECT_EQ(bingo.app.objectives[0].description, "d1");
    // The empty items after d1 are skipped in front of the next text.
    EXPECT_EQ(bingo.app.objectives[1].text, "t2");
    EXPECT_EQ(bingo.app.objectives[1].description, "d2");
    EXPECT_EQ(bingo.app.objectives[25].text, "t26");
}

// 51 items give 25.5, which rounds to the even 26. The 26th text is the stray item, and its
// description is simply the next item in the file, even though that is the end marker.
TEST_F(LoaderTest, AStrayItemMakesFiftyOneItemsAndTwentySixObjectives)
{
    EXPECT_EQ(load(header() + "OBJECTIVES_START\n" + objective_lines(1, 25) + "stray\nOBJECTIVES_END\n"),
              LoadResult::loaded);
    ASSERT_EQ(bingo.app.objective_count, 26);
    EXPECT_EQ(bingo.app.objectives[25].text, "stray");
    EXPECT_EQ(bingo.app.objectives[25].description, "OBJECTIVES_END");
    EXPECT_TRUE(bingo.dialogs.empty());
}

TEST_F(LoaderTest, TwoEmptyDescriptionsOfThirtyGiveTwentyNineAndTheLastIsNeverRead)
{
    std::string list;
    for (int i = 1; i <= 30; ++i) {
        const bool empty = i == 4 || i == 17;
        list += "t" + std::to_string(i) + "," + (empty ? "" : "d" + std::to_string(i)) + "\n";
    }
    // Of 60 items two are empty, so 58 are counted and 29 pairs are read. The reading pass accepts
    // an empty description, which keeps t5 and later texts paired with their own descriptions; the
    // shortfall shows only at the end, where t30 is left out.
    EXPECT_EQ(load(header() + "OBJECTIVES_START\n" + list + "OBJECTIVES_END\n"), LoadResult::loaded);
    ASSERT_EQ(bingo.app.objective_count, 29);
    EXPECT_EQ(bingo.app.objectives[3].text, "t4");
    EXPECT_EQ(bingo.app.objectives[3].description, "");
    EXPECT_EQ(bingo.app.objectives[28].text, "t29");
    for (const std::string& text : texts()) EXPECT_NE(text, "t30");
}

// The 54 items end exactly with the file, so 27 pairs are read without asking for an item past the
// end, and no dialog appears.
TEST_F(LoaderTest, WithoutAnEndMarkerTheCountRunsToTheEndOfTheFile)
{
    EXPECT_EQ(load(header() + "OBJECTIVES_START\n" + objective_lines(1, 27)), LoadResult::loaded);
    EXPECT_EQ(bingo.app.objective_count, 27);
    EXPECT_EQ(bingo.app.objectives[26].description, "d27");
    EXPECT_TRUE(bingo.dialogs.empty());
}

// 51 items again ask for 26 pairs, but here no end marker is left to fill the last description.
// That one read fails, raises the dialog and leaves the description empty, while the objective
// itself is kept.
TEST_F(LoaderTest, WithAnOddItemAndNoEndMarkerTheLastDescriptionIsReadPastTheEndOnce)
{
    EXPECT_EQ(load(header() + "OBJECTIVES_START\n" + objective_lines(1, 25) + "stray"), LoadResult::loaded);
    ASSERT_EQ(bingo.app.objective_count, 26);
    EXPECT_EQ(bingo.app.objectives[25].text, "stray");
    EXPECT_EQ(bingo.app.objectives[25].description, "");
    EXPECT_EQ(dialog_numbers(), std::vector<std::uint32_t>{error_code::input_past_end});
    expect_file_closed();
}

TEST_F(LoaderTest, BothPassesStartAfterTheFirstOfTwoStartMarkers)
{
    EXPECT_EQ(load(header() + "OBJECTIVES_START\na1,d1\nOBJECTIVES_START\na2,d2\nOBJECTIVES_END\n"),
              LoadResult::loaded);
    // a1 d1 OBJECTIVES_START a2 d2: five items, round(2.5) = 2 objectives.
    ASSERT_EQ(bingo.app.objective_count, 2);
    EXPECT_EQ(bingo.app.objectives[0].text, "a1");
    // The second start marker is an ordinary item to both passes, so it becomes a text and shifts
    // the pairing: a2 is its description and d2 is left unread.
    EXPECT_EQ(bingo.app.objectives[1].text, "OBJECTIVES_START");
    EXPECT_EQ(bingo.app.objectives[1].description, "a2");
}

// The odd item is dropped here, while the 51 items of the stray test gain an objective: rounding
// to even goes down from 24.5 and up from 25.5.
TEST_F(LoaderTest, HalfObjectiveCountsRoundToEven)
{
    // 49 items: 24.5 goes to 24.
    EXPECT_EQ(load(header() + "OBJECTIVES_START\n" + objective_lines(1, 24) + "odd\nOBJECTIVES_END\n"),
              LoadResult::loaded);
    EXPECT_EQ(bingo.app.objective_count, 24);
}

TEST_F(LoaderTest, AMissingFileEndsTheLoadingAfterOneDialog)
{
    EXPECT_EQ(load_file(dir / "no such list.txt"), LoadResult::cannot_open);
    ASSERT_EQ(bingo.dialogs.size(), 1u);
    EXPECT_EQ(bingo.dialogs[0].caption, "Unhandled Error #53");
    EXPECT_NE(bingo.dialogs[0].body.find("File not found"), std::string::npos);
    EXPECT_EQ(bingo.app.objective_count, 0);
    EXPECT_EQ(load_failure_message(LoadResult::cannot_open, 0), "Cannot open that file.");
    expect_file_closed();
}

// A missing parent directory raises 76 instead of the 53 of a missing file, yet the loader gives
// the same result for both.
TEST_F(LoaderTest, AMissingDirectoryIsPathNotFound)
{
    EXPECT_EQ(load_file(dir / "nowhere" / "list.txt"), LoadResult::cannot_open);
    ASSERT_EQ(bingo.dialogs.size(), 1u);
    EXPECT_EQ(bingo.dialogs[0].caption, "Unhandled Error #76");
}

TEST_F(LoaderTest, ADirectoryEndsTheLoadingAfterOneDialogAndLeavesNoFileOpen)
{
    const LoadResult result = load_file(dir);
    // Whether a directory is refused on opening or only on reading can depend on the platform, so
    // the test accepts either failure and insists on one dialog and a non-empty message.
    EXPECT_NE(result, LoadResult::loaded);
    EXPECT_EQ(bingo.dialogs.size(), 1u);
    EXPECT_EQ(bingo.app.objective_count, 0);
    EXPECT_NE(load_failure_message(result, bingo.app.objective_count), "");
    expect_file_closed();
}

TEST_F(LoaderTest, NoAnswerEndsTheProgramAtTheFirstDialog)
{
    bingo.answers.push_back(DialogAnswer::no);
    // Ending the program leaves `load_objectives` without returning, so this flag must stay false
    // while `run_step` still reports success.
    bool returned = false;
    bingo.app.objective_file_name = (dir / "missing.txt").string();
    EXPECT_TRUE(run_step(bingo, [&] {
        load_objectives(bingo.rt, bingo.app);
        returned = true;
    }));
    EXPECT_FALSE(returned);
    EXPECT_TRUE(bingo.rt.lifecycle.program_ended.load());
    EXPECT_EQ(bingo.dialogs.size(), 1u);
}

TEST_F(LoaderTest, AFileEndingInTheReadingPassEndsTheListWhereTheTextsRanOut)
{
    // The count reads to a tail of blanks, which raises "Input past end of
    // file"; while that dialog is open the file is cut short, so the reading
    // pass runs out of texts.
    const std::string start = header() + "OBJECTIVES_START\n";
    const std::string kept = start + objective_lines(1, 10);
    const std::filesystem::path path = write_file(dir / "list.txt", kept + objective_lines(11, 30) + "   ");
    // This hook replaces the one that fills `bingo.dialogs`, so it has to record each dialog
    // itself. Cutting the file at the first dialog falls between the passes: the count has seen 60
    // items, but only 10 pairs remain to be read.
    bingo.rt.hooks.ask_yes_no = [&](const std::string& body, const std::string& caption) {
        bingo.dialogs.push_back({body, caption});
        if (bingo.dialogs.size() == 1) write_file(path, kept);
        // The sixth dialog is answered with no, which ends the program, so an error that kept
        // repeating would fail the test instead of hanging it.
        return bingo.dialogs.size() > 5 ? DialogAnswer::no : DialogAnswer::yes;
    };
    EXPECT_EQ(load_file(path), LoadResult::loaded);
    EXPECT_EQ(dialog_numbers(), (std::vector<std::uint32_t>{error_code::input_past_end, error_code::input_past_end}));
    EXPECT_EQ(bingo.app.objective_count, 10);
    EXPECT_EQ(bingo.app.objectives.size(), 10u);
    EXPECT_EQ(bingo.app.objectives[9].text, "t10");
    EXPECT_EQ(load_failure_message(LoadResult::loaded, 10), "The list holds only 10 objectives; a card needs 25.");
    expect_file_closed();
}

TEST_F(LoaderTest, AListTooLongForTheCountIsRefusedNotWrapped)
{
    std::string items;
    // One item more than a signed 16-bit count can hold, 32767. The limit of 16383 in the message
    // follows from it: 16383 pairs are 32766 items, and one more pair would make 32768.
    for (int i = 0; i < 32768; ++i) items += "x\n";
    EXPECT_EQ(load(header() + "OBJECTIVES_START\n" + items), LoadResult::too_long);
    EXPECT_EQ(bingo.app.objective_count, 0);
    EXPECT_TRUE(bingo.dialogs.empty());
    EXPECT_EQ(load_failure_message(LoadResult::too_long, 0), "The list is too long; at most 16383 objectives.");
    expect_file_closed();
}

TEST_F(LoaderTest, TheLongestListTheCountHoldsStillLoads)
{
    std::string items;
    // The odd last item is what lifts the result to 16384, one above the limit named in the
    // message. The end marker must follow, because it serves as that item's description.
    for (int i = 0; i < 32767; ++i) items += "x\n";
    EXPECT_EQ(load(header() + "OBJECTIVES_START\n" + items + "OBJECTIVES_END\n"), LoadResult::loaded);
    EXPECT_EQ(bingo.app.objective_count, 16384);  // 16383.5 goes to the even neighbour
    EXPECT_EQ(bingo.app.objectives[16383].text, "x");
    EXPECT_EQ(bingo.app.objectives[16383].description, "OBJECTIVES_END");
}

TEST(LoadFailureMessage, SaysHowManyObjectivesTheListHolds)
{
    struct Case {
        LoadResult result;
        std::int16_t count;
        const char* message;
    };
    // An empty message means that a card can be dealt. The count decides this at 25, even after a
    // read error: `cannot_read` with 30 objectives passes, with 0 it is reported. A count of 1
    // takes the singular.
    const Case cases[] = {
        {LoadResult::loaded, 25, ""},
        {LoadResult::loaded, 100, ""},
        {LoadResult::loaded, 24, "The list holds only 24 objectives; a card needs 25."},
        {LoadResult::loaded, 12, "The list holds only 12 objectives; a card needs 25."},
        {LoadResult::loaded, 1, "The list holds only 1 objective; a card needs 25."},
        {LoadResult::loaded, 0, "The file holds no objectives; a card needs 25."},
        {LoadResult::cannot_read, 0, "Cannot read that file."},
        {LoadResult::cannot_read, 30, ""},
        {LoadResult::cannot_open, 0, "Cannot open that file."},
    };
    for (const Case& c : cases) {
        const Text message = load_failure_message(c.result, c.count);
        // Columns 24 to 80 give 57 places; a longer message would run past the end of an 80-column
        // row.
        EXPECT_EQ(message, c.message) << "count " << c.count;
        // It must fit the row from column 24.
        EXPECT_LE(message.size(), 57u);
    }
}

}  // namespace
