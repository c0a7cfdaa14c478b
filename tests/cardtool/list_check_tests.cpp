// The list check on small broken lists: which findings each one gets, the
// exit status, and the wording of the findings that point at lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cardtool/card_source.h"
#include "cardtool/commands.h"
#include "cardtool/list_check.h"
#include "tests/app/headless_bingo.h"
#include "tests/cardtool/model_agreement.h"

namespace {

using K = FindingKind;

const std::string header = "BDATA_V1\nGAMENAME\nGame\nAUTHOR\nMe\nVERSION\n1\n";

// One line and two items for each number, both ends included; the line numbers and item counts
// expected below depend on that.
std::string pairs(int from, int to)
{
    std::string lines;
    for (int i = from; i <= to; ++i) lines += "t" + std::to_string(i) + ",d" + std::to_string(i) + "\n";
    return lines;
}

// The objectives must end in a newline, or the end marker would become part of the last item
// instead of standing on its own line.
std::string list_of(const std::string& objectives)
{
    return header + "OBJECTIVES_START\n" + objectives + "OBJECTIVES_END\n";
}

// Results of three routes over one file: findings come from a direct call of list_check, code, out
// and err from run_check, and dialogs and failure from the loader. Tests can so compare what the
// check claims with what the loader did.
struct Checked {
    std::vector<Finding> findings;
    int code;
    std::string out;
    std::string err;
    // What the program's own loader showed and told the player.
    std::vector<ShownError> dialogs;
    // The loader's reason for refusing the list, also handed to list_check as an input.
    std::string failure;
};

Checked check(const std::string& content)
{
    const std::filesystem::path file = write_file(scratch_dir("check") / "list.txt", content);
    const ListTape tape = list_tape_read(file.string());
    CardSource loaded;
    // The loader has to run before the comparison below and before card_source_failure, since both
    // read what it left in loaded.
    card_source_load(loaded, file.string());
    const ListModel model = list_model_build(tape);
    // Every list used through check() also tests the model: an empty string means it agrees with
    // the loader. A mismatch is recorded with the content, and the rest of the check still runs.
    EXPECT_EQ(model_disagreement(tape, model, loaded), "") << content;
    // The exit code and both outputs start blank here and are filled in after the command has run
    // on the same file.
    Checked checked{list_check(tape, model, card_source_failure(loaded)), 0, {}, {}, loaded.errors,
                    card_source_failure(loaded)};
    std::ostringstream out;
    std::ostringstream err;
    checked.code = run_check(file.string(), out, err);
    checked.out = out.str();
    checked.err = err.str();
    return checked;
}

// Keeps order and repeats, so an expected list of kinds also fixes how often a finding appears and
// where it stands.
std::vector<K> kinds(const std::vector<Finding>& findings)
{
    std::vector<K> out;
    for (const Finding& finding : findings) out.push_back(finding.kind);
    return out;
}

// One row of the table. The code is 2 where K::no_card is expected, 0 where there are no findings
// or only skipped items, and 1 for the rest.
struct CheckCase {
    const char* name;
    std::string content;
    std::vector<K> expected;  // in the order reported
    int code;
};

// The header cases depend on five items being taken after "GAMENAME" whatever they hold. Without
// the AUTHOR line these are Game, Me, VERSION, 1 and OBJECTIVES_START, so two markers are
// swallowed as values and no start marker is left for the list. Markers are looked for in order,
// so a "GAMENAME" ahead of "BDATA_V1" counts as a skipped item.
TEST(ListCheck, BrokenListsGetTheirFindingsAndExitStatus)
{
    // Half the non-empty items is the number of objectives read, and a half rounds to the even
    // number, so an odd count can go either way. A text alone gives 8 + 1 + 50 = 59 items, 29.5
    // becomes 30, and the read runs past the end marker. An unquoted comma gives 50 + 3 + 8 = 61
    // items, 30.5 becomes 30, and one item is never read. A second start marker is an item too,
    // and with 16 characters it is one longer than a text may be.
    const CheckCase cases[] = {
        {"clean", list_of(pairs(1, 25)), {}, 0},
        {"notes around the list",
         "A note\n" + header + "note 2\nOBJECTIVES_START\n" + pairs(1, 25) + "OBJECTIVES_END\nafter\n",
         {K::skipped_items, K::skipped_items, K::skipped_items},
         0},
        {"no format marker", "GAMENAME\nG\n", {K::format_marker_missing, K::no_card}, 2},
        {"format marker in lower case",
         "bdata_v1\n" + header.substr(9) + "OBJECTIVES_START\n" + pairs(1, 25),
         {K::format_marker_missing, K::marker_near_miss, K::no_card},
         2},
        {"byte-order mark",
         "\xEF\xBB\xBF" + list_of(pairs(1, 25)),
         {K::format_marker_missing, K::marker_near_miss, K::no_card},
         2},
        {"header marker first",
         "GAMENAME\nBDATA_V1\nG\nA\nB\nC\nD\nOBJECTIVES_START\n" + pairs(1, 25),
         {K::skipped_items, K::header_marker_missing, K::no_card},
         2},
        {"header without the AUTHOR line",
         "BDATA_V1\nGAMENAME\nGame\nMe\nVERSION\n1\nOBJECTIVES_START\n" + pairs(1, 25) + "OBJECTIVES_END\n",
         {K::header_takes_marker, K::header_takes_marker, K::start_marker_missing, K::no_card},
         2},
        {"header cut short",
         "BDATA_V1\nGAMENAME\nGame\n",
         {K::header_cut_short, K::start_marker_missing, K::no_card},
         2},
        {"no start marker", header + pairs(1, 25) + "OBJECTIVES_END\n", {K::start_marker_missing, K::no_card}, 2},
        {"no end marker", header + "OBJECTIVES_START\n" + pairs(1, 25), {K::end_marker_missing}, 1},
        {"too few", list_of(pairs(1, 24)), {K::no_card}, 2},
        {"stray item before the end marker",
         list_of(pairs(1, 25) + "stray\n"),
         {K::text_alone, K::odd_item_count, K::read_past_end_marker},
         1},
        {"two empty descriptions",
         list_of(pairs(1, 4) + "t5,\n" + pairs(6, 20) + "t21,\n" + pairs(22, 30)),
         {K::empty_description, K::empty_description, K::never_read},
         1},
        {"a text alone",
         list_of(pairs(1, 4) + "t5\n" + pairs(6, 30)),
         {K::text_alone, K::shifted_pairing, K::odd_item_count, K::read_past_end_marker},
         1},
        {"an unquoted comma",
         list_of(pairs(1, 25) + "a, b,c\n" + pairs(27, 30)),
         {K::extra_items, K::shifted_pairing, K::odd_item_count, K::never_read},
         1},
        {"an empty text",
         list_of(pairs(1, 25) + ",d26\n"),
         {K::empty_text, K::odd_item_count, K::read_past_end_marker},
         1},
        {"second start marker",
         list_of(pairs(1, 5) + "OBJECTIVES_START\n" + pairs(6, 26)),
         {K::marker_in_list, K::text_alone, K::shifted_pairing, K::odd_item_count, K::never_read, K::long_text},
         1},
        {"start marker in a note",
         "OBJECTIVES_START\n" + list_of(pairs(1, 25)),
         {K::skipped_items, K::read_from_other_start, K::shifted_pairing, K::never_read},
         1},
        {"the list runs out",
         header + "OBJECTIVES_START\n" + pairs(1, 25) + "odd",
         {K::end_marker_missing, K::text_alone, K::odd_item_count, K::list_ends_early},
         1},
        {"duplicate texts", list_of(pairs(1, 25) + "t3,again\n"), {K::duplicate_text}, 1},
        {"long text", list_of(pairs(1, 24) + "Sixteen letters!,d\n"), {K::long_text}, 1},
        {"fifteen letters fit", list_of(pairs(1, 24) + "Fifteen letters,d\n"), {}, 0},
        {"control bytes",
         list_of(pairs(1, 24) + "Ring\a\a,Clear\f then \x1f down\n"),
         {K::control_bytes, K::control_bytes},
         1},
        {"bytes drawn as glyphs are no control bytes", list_of(pairs(1, 24) + "\x01\x08\x1b,d\n"), {}, 0},
        {"bytes above 127 in a text and a description",
         list_of(pairs(1, 24) + "Caf\x82,Tr\xC3\xA8s bien\n"),
         {K::code_page_437_bytes, K::code_page_437_bytes},
         1},
        {"bytes above 127 in the game name and the version",
         "BDATA_V1\nGAMENAME\nCaf\xC3\xA9\nAUTHOR\nMe\nVERSION\n1\xB0\nOBJECTIVES_START\n" + pairs(1, 25) +
             "OBJECTIVES_END\n",
         {K::code_page_437_bytes, K::code_page_437_bytes},
         1},
        {"a long description", list_of(pairs(1, 24) + "t25," + std::string(80, 'x') + "\n"), {K::long_description}, 1},
        {"79 characters fit the description row", list_of(pairs(1, 24) + "t25," + std::string(79, 'x') + "\n"), {}, 0},
        {"long header",
         "BDATA_V1\nGAMENAME\nA game with a rather long name for its list\nAUTHOR\nAn "
         "author\nVERSION\n1.0\nOBJECTIVES_START\n" +
             pairs(1, 25) + "OBJECTIVES_END\n",
         {K::long_header},
         1},
        {"paragraphs",
         list_of("t1\nd1\n\nt2\n\nt3\nd3\n\n" +
                 [] {
                     std::string rest;
                     // With t1 to t3 above, this makes 27 texts but only 26 descriptions, since a
                     // blank line follows t2. That is 53 items, 26.5 rounds to 26, and the last
                     // paragraph is never read.
                     for (int i = 4; i <= 27; ++i) rest += "t" + std::to_string(i) + "\nd" + std::to_string(i) + "\n\n";
                     return rest;
                 }()),
         {K::empty_description, K::odd_item_count, K::never_read},
         1},
    };
    for (const CheckCase& c : cases) {
        const Checked checked = check(c.content);

        EXPECT_EQ(kinds(checked.findings), c.expected) << c.name << "\n" << checked.out;
        // The exit code is checked twice, once worked out from the findings and once as the
        // command returned it, so the two cannot drift apart.
        EXPECT_EQ(check_exit_code(checked.findings), c.code) << c.name;
        EXPECT_EQ(checked.code, c.code) << c.name;
        // The error stream is used when no card can be dealt and stays empty for mere warnings.
        EXPECT_EQ(checked.err.empty(), c.code != 2) << c.name << ": " << checked.err;
    }
}

// Returns the first finding of a kind as a reference into the vector, so the caller must keep the
// Checked result in a variable while using it.
const Finding& find(const std::vector<Finding>& findings, K kind)
{
    const auto found =
        std::find_if(findings.begin(), findings.end(), [kind](const Finding& f) { return f.kind == kind; });
    // Throwing ends the test with a failure at once, where returning would need a finding that
    // does not exist.
    if (found == findings.end()) throw std::runtime_error("finding missing");
    return *found;
}

TEST(ListCheck, AShiftShowsWhichTextGetsWhichDescriptionUntilItEnds)
{
    // Line 9 holds "OBJECTIVES_START", so t5 alone stands on line 14.
    const Checked checked = check(list_of(pairs(1, 4) + "t5\n" + pairs(6, 8) + "t9,\n" + pairs(10, 26)));
    const Finding& alone = find(checked.findings, K::text_alone);
    EXPECT_EQ(alone.line, 13);
    EXPECT_EQ(alone.message, "line 13: \"t5\" has no description on its line");
    const Finding& shift = find(checked.findings, K::shifted_pairing);
    EXPECT_EQ(shift.message, "from line 13 on, the program pairs each text with the item after it, across lines:");
    EXPECT_EQ(shift.details, (std::vector<std::string>{
                                 "line 13: \"t5\" gets \"t6\" (line 14)",
                                 "line 14: \"d6\" gets \"t7\" (line 15)",
                                 "line 15: \"d7\" gets \"t8\" (line 16)",
                                 "line 16: \"d8\" gets \"t9\" (line 17)",
                                 "line 18: texts and descriptions are in step again",
                             }));
}

TEST(ListCheck, ObjectivesNeverReadAreListedByLine)
{
    const Checked checked = check(list_of(pairs(1, 4) + "t5,\n" + pairs(6, 20) + "t21,\n" + pairs(22, 30)));
    EXPECT_EQ(find(checked.findings, K::empty_description).message,
              "line 13: \"t5\" has an empty description: the program counts it as half an objective");
    const Finding& unread = find(checked.findings, K::never_read);
    EXPECT_EQ(unread.message,
              "2 item(s) of the list are never read: the program reads 29 objectives and stops before them:");
    EXPECT_EQ(unread.details, (std::vector<std::string>{"line 38: \"t30\", \"d30\""}));
}

TEST(ListCheck, TheStrayItemTakesTheEndMarkerAsItsDescription)
{
    const Checked checked = check(list_of(pairs(1, 25) + "stray\n"));
    EXPECT_EQ(find(checked.findings, K::odd_item_count).message,
              "there are 51 non-empty items between \"OBJECTIVES_START\" (line 8) and \"OBJECTIVES_END\" (line 35), an "
              "odd number: one text or description has no partner; half of 51 ends in .5, which the program rounds to "
              "the even number 26");
    const Finding& past = find(checked.findings, K::read_past_end_marker);
    // The 26th objective needs items 51 and 52, and the item after the stray one is the end marker
    // itself.
    EXPECT_EQ(past.details,
              (std::vector<std::string>{"objective 26: line 34: \"stray\" gets \"OBJECTIVES_END\" (line 35)"}));
}

TEST(ListCheck, ReportShowsWhatTheProgramReads)
{
    // A list that gives no card still gets its full report on the output stream; the reason goes
    // to the error stream as well.
    const Checked checked = check("BDATA_V1\nGAMENAME\nGame\n");
    EXPECT_EQ(checked.code, 2);
    EXPECT_NE(checked.out.find("Game name:   \"Game\"\n"), std::string::npos) << checked.out;
    EXPECT_NE(checked.out.find("Objectives:  0\n"), std::string::npos) << checked.out;
    EXPECT_NE(checked.out.find("Dialog:      \"Input past end of file\"\n"), std::string::npos)
        << checked.out;
    EXPECT_NE(checked.out.find("No card can be dealt from this list.\n"), std::string::npos) << checked.out;
    EXPECT_NE(checked.err.find("no card can be dealt: The file holds no objectives; a card needs 25."),
              std::string::npos);
}

// The player never sees "NOTHING VALID!" or "GAME NAME IS MISSING!": the
// failure message takes their place under the prompts before the page is
// shown. What the player meets is the dialog of the header read past the
// end and the failure message, which the loader here must have shown too.
TEST(ListCheck, AMissingMarkerSaysWhatThePlayerMeets)
{
    // Shared pieces of the expected messages. The loop below checks the same dialog and failure
    // against the loader, so the wording cannot promise something the loader does not do.
    const std::string dialog = "the \"Unhandled Error #62\" dialog (\"Input past end of file\")";
    const std::string told = "tells the player \"The file holds no objectives; a card needs 25.\"";
    // In the last case only "Game" and "AUTHOR" follow "GAMENAME", so 2 of the 5 header items are
    // read and 3 stay empty.
    const struct {
        const char* name;
        std::string content;
        K kind;
        std::string message;
    } cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF" + list_of(pairs(1, 25)), K::format_marker_missing,
         "no \"BDATA_V1\" marker: the program reads the whole file looking for it, then reads the header past the "
         "end of the file, which shows " + dialog + ", and " + told},
        {"no header marker", "BDATA_V1\nGAME NAME\nG\n" + pairs(1, 25), K::header_marker_missing,
         "no \"GAMENAME\" after \"BDATA_V1\" (line 1): the program reads the rest of the file looking for it, then "
         "reads the header past the end of the file, which shows " + dialog + ", and " + told},
        {"header cut short", "BDATA_V1\nGAMENAME\nGame\nAUTHOR\n", K::header_cut_short,
         "the file ends inside the header: the program reads the items after \"GAMENAME\" up to the end of the "
         "file, shows " + dialog + " and leaves the 3 it does not read empty"},
    };
    for (const auto& c : cases) {
        const Checked checked = check(c.content);
        EXPECT_EQ(find(checked.findings, c.kind).message, c.message) << c.name;
        // Stops the test before the first dialog is read if the loader showed none, and also fails
        // if it showed more than one kind.
        ASSERT_EQ(checked.dialogs.size(), 1u) << c.name;
        EXPECT_EQ(checked.dialogs[0].message, "Input past end of file") << c.name;
        EXPECT_EQ(checked.dialogs[0].times, 1) << c.name;
        EXPECT_EQ(checked.failure, "The file holds no objectives; a card needs 25.") << c.name;
    }
    const Checked bom = check("\xEF\xBB\xBF" + list_of(pairs(1, 25)));
    // The item is quoted twice, first with its own bytes and then as the glyphs of code page 437,
    // three for the three bytes of the mark. The literals are split before "BDATA_V1" because B, D
    // and A are hex digits and would otherwise extend the escape.
    EXPECT_EQ(find(bom.findings, K::marker_near_miss).message,
              "line 1: \"\xEF\xBB\xBF"
              "BDATA_V1\" is not the marker \"BDATA_V1\": the file starts with a UTF-8 byte-order mark, which the "
              "program reads as part of the first item, \"\xE2\x88\xA9\xE2\x95\x97\xE2\x94\x90"
              "BDATA_V1\"; save the file without it");
}

TEST(ListCheck, NotesSayWhatTheProgramDoesWithTheLinesItSkips)
{
    const Checked checked =
        check("A note\n" + header + "note 2\nOBJECTIVES_START\n" + pairs(1, 25) + "OBJECTIVES_END\nafter\n");
    std::vector<std::string> notes;
    for (const Finding& finding : checked.findings) notes.push_back(finding.message);
    // The notes come in file order, and the whole vector is compared, so a further finding of
    // another kind would fail here too.
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "1 item(s) before \"BDATA_V1\" are skipped:",
                         "1 item(s) between the header and \"OBJECTIVES_START\" are skipped:",
                         "1 item(s) after \"OBJECTIVES_END\" are never read:",
                     }));
}

// The title screen draws each byte of the header with its code page 437
// glyph: the report's header line is that text, and the warning that covers
// texts and descriptions covers the game name, the author and the version.
TEST(ListCheck, TheHeaderLineIsWhatTheTitleScreenShows)
{
    // The two names are encoded differently on purpose of the comparison: the game name holds an é
    // as two UTF-8 bytes, the author an é as the single code page 437 byte.
    const Checked checked = check("BDATA_V1\nGAMENAME\nCaf\xC3\xA9 Game\nAUTHOR\nJos\x82\nVERSION\n1\n"
                                  "OBJECTIVES_START\n" +
                                  pairs(1, 25) + "OBJECTIVES_END\n");
    // The name line shows the UTF-8 as written in the file, while the header line below turns each
    // byte into a glyph, so the same é appears there as two characters.
    EXPECT_NE(checked.out.find("Game name:   \"Caf\xC3\xA9 Game\"\n"), std::string::npos) << checked.out;
    EXPECT_NE(checked.out.find("Header line: \"Bingo for Caf\xE2\x94\x9C\xE2\x8C\x90 Game by Jos\xC3\xA9   v.1\"\n"),
              std::string::npos)
        << checked.out;
    // An assertion, because the lines below index both findings.
    ASSERT_EQ(kinds(checked.findings), (std::vector<K>{K::code_page_437_bytes, K::code_page_437_bytes}));
    EXPECT_EQ(checked.findings[0].message,
              "line 3: \"Caf\xC3\xA9 Game\" holds bytes above 127; the title screen shows them as code page 437 "
              "characters: \"Caf\xE2\x94\x9C\xE2\x8C\x90 Game\"");
    EXPECT_EQ(checked.findings[1].line, 5);
    const Checked long_one = check("BDATA_V1\nGAMENAME\nA game with a rather long name for caf\x82\nAUTHOR\nAn author\n"
                                   "VERSION\n1.0\nOBJECTIVES_START\n" +
                                   pairs(1, 25) + "OBJECTIVES_END\n");
    // The length counts bytes of the list, one a screen column: 10 for "Bingo for ", 39 for the
    // name, 4 for " by ", 9 for the author, 5 for "   v." and 3 for the version make 70. The é
    // counts once although it takes two bytes in the message.
    EXPECT_TRUE(find(long_one.findings, K::long_header)
                    .message.starts_with("the title screen's header line \"Bingo for A game with a rather long name "
                                         "for caf\xC3\xA9 by An author   v.1.0\" is 70 characters long"))
        << long_one.out;
}

TEST(ListCheck, AnUnreadableFileIsReportedInTheProgramsWords)
{
    std::ostringstream out;
    std::ostringstream err;
    // check() cannot serve here because it writes the file first; this path is only named, not
    // created.
    const std::string missing = (scratch_dir("check_missing") / "none.txt").string();
    EXPECT_EQ(run_check(missing, out, err), 2);
    // No partial report is printed for a file that could not be opened.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "bingo-card: " + missing + ": File not found\n");
}

TEST(ListCheck, ControlBytesAreNamedOnceEachWithWhatTheyDo)
{
    const Checked checked = check(list_of(pairs(1, 24) + "Ring\a\a,Clear\f then \x1f down\n"));
    // The newline directly after "(bell)" proves that the repeated byte is explained once,
    // although the quoted text shows it twice. Control bytes are written as escapes, so the report
    // itself does not set them off.
    EXPECT_NE(checked.out.find("\"Ring\\x07\\x07\" holds control bytes the screen acts on instead of showing: "
                               "\\x07 (bell)\n"),
              std::string::npos)
        << checked.out;
    EXPECT_NE(checked.out.find("\\x0C (clear page), \\x1F (cursor down)"), std::string::npos) << checked.out;
}

TEST(ListCheck, BytesAbove127AreShownAsThePlayerSeesThem)
{
    const Checked checked = check(list_of(pairs(1, 24) + "t25,Caf\xC3\xA9 \xB0\n"));
    ASSERT_EQ(kinds(checked.findings), std::vector<K>{K::code_page_437_bytes});
    EXPECT_EQ(checked.findings[0].line, 33);
    // The finding keeps the bytes of the file in its first quotation, even the lone \xB0 that is
    // not valid UTF-8. The second shows three glyphs for \xC3, \xA9 and \xB0.
    EXPECT_EQ(checked.findings[0].message,
              "line 33: \"Caf\xC3\xA9 \xB0\" holds bytes above 127; the card shows them as code page 437 characters: "
              "\"Caf\xE2\x94\x9C\xE2\x8C\x90 \xE2\x96\x91\"");
}

TEST(ListCheck, ALongDescriptionSaysWhereItGoes)
{
    const std::string description(85, 'x');
    const Checked checked = check(list_of(pairs(1, 24) + "t25\n" + description + "\n"));
    const Finding& long_one = find(checked.findings, K::long_description);
    EXPECT_EQ(long_one.line, 34);
    EXPECT_EQ(long_one.message, "line 34: the description \"" + description +
                                    "\" is 85 characters long; the description row shows 79, so the program prints "
                                    "it from the start of the next row, where the stripes above the card cover it");
}

// The program counts at most 32767 items: 16383 objectives load, 16384 are
// refused, and the check says what the refused list holds instead of what a
// count cut short would suggest.
TEST(ListCheck, AListTooLongForTheProgramIsDescribedAsItIs)
{
    // 16383 pairs are 32766 items, just within the limit; one more pair makes 32768, one item too
    // many.
    const Checked longest = check(list_of(pairs(1, 16383)));
    EXPECT_EQ(kinds(longest.findings), std::vector<FindingKind>{});
    const Checked too_long = check(list_of(pairs(1, 16384)));
    // Only the refusal is expected: a count stopped at the limit would be odd and would bring
    // false findings about a missing partner.
    ASSERT_EQ(kinds(too_long.findings), std::vector<FindingKind>{FindingKind::no_card}) << too_long.out;
    EXPECT_EQ(too_long.code, 2);
    EXPECT_NE(too_long.out.find("The list is too long; at most 16383 objectives."), std::string::npos);
    EXPECT_NE(too_long.out.find("holds 32768 non-empty items between \"OBJECTIVES_START\" (line 8) and "
                                "\"OBJECTIVES_END\" (line 16393), 16384 objectives"),
              std::string::npos)
        << too_long.out;
}

}  // namespace
