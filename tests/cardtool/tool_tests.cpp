// The card tool as a user runs it: each command line with its exit status
// and the first line it writes to standard error, the hint after a wrong
// command line, and what --help and --version print.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "cardtool/arguments.h"
#include "cardtool/tool/run_tool.h"
#include "tests/app/headless_bingo.h"

namespace {

// Three parents up from tests/cardtool/tool_tests.cpp is the folder that holds tests, and lists
// lies beside it.
const std::filesystem::path lists_dir =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "lists";

// Both streams are kept apart, since the tests check which of the two a message goes to.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Calls the tool inside the test process with string streams in place of the standard ones.
// Whether the output is a terminal is passed in, so that case needs no real terminal.
ToolRun run(const std::vector<std::string>& arguments, bool out_is_terminal = false)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_tool(arguments, out, err, out_is_terminal);
    return {status, out.str(), err.str()};
}

// Lines count from 0 and come without their line end. For "a\nb\n", 1 gives "b" and 2 gives
// "(none)", which also stands for the first line of an empty text and so differs from a line that
// is there but empty.
std::string line(const std::string& text, std::size_t number)
{
    std::istringstream lines(text);
    std::string read;
    for (std::size_t i = 0; i <= number; ++i) {
        if (!std::getline(lines, read)) return "(none)";
    }
    return read;
}

// The error line need only be the beginning of the real one, so a case can leave out an ending
// that varies.
struct CommandCase {
    std::vector<std::string> arguments;
    int status;
    std::string first_error_line;  // "" for none
};

// Each case runs the tool once. An empty expected line demands that standard error stays empty
// altogether, not just its first line.
TEST(Tool, CommandLinesGiveTheirStatusAndFirstErrorLine)
{
    const std::filesystem::path dir = scratch_dir("tool");
    const std::string good = (lists_dir / "puzzle.txt").string();
    const std::string missing = (dir / "none.txt").string();
    // The header is complete, so the list fails only for its single objective, "a" with the
    // description "b", where a card needs 25.
    const std::string short_list =
        write_file(dir / "short.txt", "BDATA_V1\nGAMENAME\nG\nAUTHOR\nA\nVERSION\n1\nOBJECTIVES_START\na,b\n").string();
    const std::string no_card =
        "bingo-card: " + short_list + ": no card can be dealt: The list holds only 1 objective; a card needs 25.";
    const std::string picture = (dir / "card.png").string();
    // The folder in this path is never made, so opening the picture for writing must fail.
    const std::string unwritable = (dir / "no such folder" / "card.png").string();
    const CommandCase cases[] = {
        {{good, "7"}, 0, ""},
        {{good, "-5"}, 0, ""},
        {{"--json", good, "--seeds", "-2..2"}, 0, ""},
        {{good, "--board", "1"}, 0, ""},
        {{good, "1", "--png", picture}, 0, ""},
        {{good, "1", "--png", "-"}, 0, ""},
        {{"--check", good}, 0, ""},
        {{"--help"}, 0, ""},
        {{"--version"}, 0, ""},
        {{}, 64, "bingo-card: expected FILE and SEED"},
        {{good}, 64, "bingo-card: expected FILE and SEED"},
        {{"-x", good, "1"}, 64, "bingo-card: unknown option -x"},
        {{good, "1", "--colour"}, 64, "bingo-card: unknown option --colour"},
        {{good, "seven"}, 64, "bingo-card: seed \"seven\" is not a whole number from -32768 to 32767"},
        {{"--check"}, 64, "bingo-card: --check takes one FILE"},
        {{good, "1", "--png"}, 64, "bingo-card: --png needs a FILE to write"},
        {{missing, "1"}, 2, "bingo-card: " + missing + ": File not found"},
        {{short_list, "1"}, 2, no_card},
        {{short_list, "1", "--png", picture}, 2, no_card},
        {{"--check", short_list}, 2, no_card},
        {{good, "1", "--png", unwritable}, 73, "bingo-card: " + unwritable + ": cannot write the picture: "},
    };
    for (const CommandCase& c : cases) {
        // The trace shows the whole command line, because a failed check would otherwise not tell
        // which case it belongs to.
        std::string shown;
        for (const std::string& argument : c.arguments) shown += " " + argument;
        SCOPED_TRACE("bingo-card" + shown);
        const ToolRun result = run(c.arguments);
        EXPECT_EQ(result.status, c.status);
        if (c.first_error_line.empty()) {
            EXPECT_EQ(result.err, "");
        } else {
            // The reason after "cannot write the picture: " is left open; the whole error text is
            // printed when the beginning differs.
            EXPECT_TRUE(line(result.err, 0).starts_with(c.first_error_line)) << result.err;
        }
        // A wrong command line gives exactly two lines, the error and the hint, and nothing on
        // standard output. The line end is added back here because line() drops it.
        if (c.status == 64) {
            EXPECT_EQ(result.err, line(result.err, 0) + "\nTry 'bingo-card --help' for more.\n");
            EXPECT_EQ(result.out, "");
        }
    }
}

// Binary mode keeps line-end bytes inside the picture unchanged on Windows.
std::string file_bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Tool, APictureNamedDashGoesToStandardOutputButNeverToATerminal)
{
    const std::string good = (lists_dir / "puzzle.txt").string();
    const std::filesystem::path picture = scratch_dir("tool_png") / "card.png";
    // The same seed is drawn to a file first, so the piped picture can be compared with it byte
    // for byte.
    ASSERT_EQ(run({good, "9", "--png", picture.string()}).status, 0);

    const ToolRun piped = run({good, "9", "--png", "-"});
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.err, "");
    EXPECT_TRUE(piped.out.starts_with("\x89PNG\r\n\x1A\n"));
    EXPECT_EQ(piped.out, file_bytes(picture));

    // The same command as the piped run, with only the terminal flag changed, so the refusal can
    // come from nothing else.
    const ToolRun terminal = run({good, "9", "--png", "-"}, true);
    EXPECT_EQ(terminal.status, 64);
    EXPECT_EQ(terminal.out, "");
    EXPECT_EQ(terminal.err,
              "bingo-card: --png - writes the picture to standard output, which is a terminal: redirect it to a file "
              "or a pipe\nTry 'bingo-card --help' for more.\n");
    // Every other output is text, which a terminal takes.
    EXPECT_EQ(run({good, "9"}, true).status, 0);
}

// A line counts once however often it holds the part, and a last line without a line end counts
// too. The size of the result is thus a number of lines, not of matches.
std::vector<std::string> lines_with(const std::string& text, const std::string& part)
{
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string read; std::getline(lines, read);) {
        if (read.find(part) != std::string::npos) found.push_back(read);
    }
    return found;
}

// Seeding keeps 16 bits of the seed's pattern, and -33 and 32 share them.
TEST(Tool, ASeedRangeSaysWhichCardsAnEarlierSeedDealt)
{
    const std::string good = (lists_dir / "puzzle.txt").string();
    // Both ends belong to the range: 33 negative seeds, 0 and 32 positive ones make 66 cards, and
    // only the last repeats an earlier one.
    const ToolRun text = run({good, "--seeds", "-33..32"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(lines_with(text.out, "same card"), std::vector<std::string>{"same card as seed -33"});
    // Fixes the place of the note as well: between the seed's line and the top border of its card.
    EXPECT_NE(text.out.find("Seed is  32\nsame card as seed -33\n+---"), std::string::npos);

    const ToolRun json = run({"--json", good, "--seeds", "-33..32"});
    // One card is one line of JSON, so the line found is the whole object and can be checked from
    // its first brace to its last.
    const std::vector<std::string> repeated = lines_with(json.out, "same_as");
    ASSERT_EQ(repeated.size(), 1u);
    EXPECT_TRUE(repeated[0].starts_with("{\"format\":2,\"file\":")) << repeated[0];
    EXPECT_NE(repeated[0].find(",\"seed\":32,"), std::string::npos);
    // The member is the last of its object and holds the earlier seed as a number, not as text.
    EXPECT_TRUE(repeated[0].ends_with("}],\"same_as\":-33}")) << repeated[0];

    const ToolRun board = run({"--board", good, "--seeds", "-33..32"});
    EXPECT_EQ(board.status, 0);
    // In board form the note goes to standard error, so that standard output holds nothing but the
    // 66 boards, one to a line.
    EXPECT_EQ(board.err, "bingo-card: seed 32: same card as seed -33\n");
    EXPECT_EQ(lines_with(board.out, "[{\"name\":").size(), 66u);
    EXPECT_TRUE(lines_with(board.out, "same").empty());

    // The widest stretch around 0 without a repeat, as the guide gives it:
    // one seed more at either end brings one.
    EXPECT_EQ(run({"--board", good, "--seeds", "-8192..31"}).err, "");
    // The note names the later seed of a pair. Adding -8193 at the low end therefore marks -32,
    // already in the range, as the repeat, while adding 32 at the high end marks 32 itself.
    EXPECT_EQ(run({"--board", good, "--seeds", "-8193..31"}).err, "bingo-card: seed -32: same card as seed -8193\n");
    EXPECT_EQ(run({"--board", good, "--seeds", "-8192..32"}).err, "bingo-card: seed 32: same card as seed -33\n");
}

TEST(Tool, HelpAndVersionGoToStandardOutput)
{
    const ToolRun help = run({"--help"});
    EXPECT_EQ(help.out, usage_text);
    // The exit statuses 64 and 73 are looked for too, so the help must go on naming them along
    // with the options.
    for (const char* option : {"--json", "--board", "--png PICTURE", "--check FILE", "--version", "64", "73"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const ToolRun version = run({"--version"});
    EXPECT_EQ(version.out, version_text);
    // The pattern must match the whole output, so it allows one line with its line end and nothing
    // after it.
    EXPECT_TRUE(std::regex_match(version.out, std::regex("bingo-card [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version.out;
}

}  // namespace
