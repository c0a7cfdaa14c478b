// The card tool's command line: seeds written as the "Seed" prompt takes
// them, seed ranges, and the forms of the commands with their refusals.
#include <gtest/gtest.h>

#include "cardtool/arguments.h"

namespace {

// Pins down how text becomes a request, from single seeds through seed ranges to whole command
// lines. The tables hold accepted and refused spellings side by side, with nullopt standing for a
// refusal. A whole command line gives a ParsedArguments, which carries either a request or an
// error text, so the tests check the request before they read its fields. The last table fixes the
// wording with which each refused line is turned down.
struct SeedCase {
    const char* text;
    std::optional<std::int16_t> seed;
};

TEST(Arguments, SeedsAreReadAsThePromptReadsThem)
{
    // Hexadecimal and octal seeds fill 16 bits, so &HFFFF is -1 and &H10000 is one digit too many.
    // A missing number counts as 0, as in "", "-" and "&H", while leading zeros, a plus sign and
    // blanks are refused.
    const SeedCase cases[] = {
        {"7", 7},
        {"-1", -1},
        {"0", 0},
        {"-0", 0},
        {"32767", 32767},
        {"-32768", -32768},
        {"", 0},
        {"-", 0},
        {"&HFFFF", -1},
        {"&hff", 255},
        {"&O777", 511},
        {"&", 0},
        {"&H", 0},
        {"\"42\"", 42},
        {"32768", std::nullopt},
        {"-32769", std::nullopt},
        {"05", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"1.5", std::nullopt},
        {"&H10000", std::nullopt},
        {"&H0F", std::nullopt},
        {"&O8", std::nullopt},
        {"1,2", std::nullopt},
        {"seven", std::nullopt},
    };
    // Comparing optionals keeps a seed of 0 apart from a refusal, which a plain number could not
    // do.
    for (const SeedCase& c : cases) EXPECT_EQ(parse_seed(c.text), c.seed) << "\"" << c.text << "\"";
}

TEST(Arguments, SeedRangesNeedBothEndsInOrder)
{
    // Turns a SeedRange into a pair of ints, which EXPECT_EQ can compare and print, and passes a
    // refusal on as nullopt.
    const auto range = [](const char* text) -> std::optional<std::pair<int, int>> {
        const std::optional<SeedRange> parsed = parse_seed_range(text);
        if (!parsed) return std::nullopt;
        return std::pair<int, int>{parsed->first, parsed->last};
    };
    EXPECT_EQ(range("1..10"), (std::pair<int, int>{1, 10}));
    EXPECT_EQ(range("-32768..32767"), (std::pair<int, int>{-32768, 32767}));
    // Both ends belong to the range, so equal ends give a range of one seed.
    EXPECT_EQ(range("5..5"), (std::pair<int, int>{5, 5}));
    EXPECT_EQ(range("&H10..&H20"), (std::pair<int, int>{16, 32}));
    EXPECT_EQ(range("-5..-1"), (std::pair<int, int>{-5, -1}));
    // An empty end is refused although parse_seed reads "" as 0. "0..&HFFFF" fails on order, not
    // on spelling: its end is -1, which lies below 0.
    for (const char* refused : {"10..1", "1..", "..1", "1-10", "1...10", "0..32768", "-32769..0", "0..&HFFFF", ""}) {
        EXPECT_EQ(range(refused), std::nullopt) << refused;
    }
}

// The list dies when this returns, so the result must hold its own copies of file names and error
// text.
ParsedArguments parse(std::initializer_list<std::string> arguments)
{
    const std::vector<std::string> list(arguments);
    return parse_arguments(list);
}

TEST(Arguments, TheCommands)
{
    // A dash followed by digits is a seed, not an option; a single seed fills both ends of the
    // range.
    ParsedArguments card = parse({"list.txt", "-7"});
    // ASSERT leaves the test here on a refusal, before the empty optional is dereferenced below.
    ASSERT_TRUE(card.request) << card.error;
    EXPECT_EQ(card.request->mode, ToolMode::cards);
    EXPECT_EQ(card.request->file, "list.txt");
    EXPECT_EQ(card.request->first_seed, -7);
    EXPECT_EQ(card.request->last_seed, -7);
    EXPECT_EQ(card.request->format, CardFormat::text);

    // Options may stand before, between or after the plain arguments, and a value such as -2..2
    // may begin with a dash.
    ParsedArguments range = parse({"--json", "list.txt", "--seeds", "-2..2"});
    ASSERT_TRUE(range.request) << range.error;
    EXPECT_EQ(range.request->format, CardFormat::json);
    EXPECT_EQ(range.request->first_seed, -2);
    EXPECT_EQ(range.request->last_seed, 2);

    ParsedArguments joined = parse({"list.txt", "--seeds=3..4", "--board"});
    ASSERT_TRUE(joined.request) << joined.error;
    EXPECT_EQ(joined.request->first_seed, 3);
    EXPECT_EQ(joined.request->format, CardFormat::board);

    // The argument after --png is its file even when it begins with a dash, and the seed -5 is
    // still recognised beside it.
    for (const ParsedArguments& picture : {parse({"list.txt", "-5", "--png", "-card.png"}),
                                           parse({"--png=-card.png", "list.txt", "-5"})}) {
        ASSERT_TRUE(picture.request) << picture.error;
        EXPECT_EQ(picture.request->format, CardFormat::picture);
        EXPECT_EQ(picture.request->picture_file, "-card.png");
        EXPECT_EQ(picture.request->first_seed, -5);
    }

    // A lone dash names standard output in both spellings of the option.
    for (const ParsedArguments& to_output :
         {parse({"list.txt", "3", "--png", "-"}), parse({"list.txt", "3", "--png=-"})}) {
        ASSERT_TRUE(to_output.request) << to_output.error;
        EXPECT_EQ(to_output.request->picture_file, standard_output_name);
    }

    ParsedArguments check = parse({"--check", "list.txt"});
    ASSERT_TRUE(check.request) << check.error;
    EXPECT_EQ(check.request->mode, ToolMode::check);
    EXPECT_EQ(check.request->file, "list.txt");

    // After "--" nothing is an option, so a file name may begin with two dashes.
    ParsedArguments dashes = parse({"--", "--odd-name.txt", "1"});
    ASSERT_TRUE(dashes.request) << dashes.error;
    EXPECT_EQ(dashes.request->file, "--odd-name.txt");

    // Help is granted although the seed is missing, a line that would otherwise be refused.
    ParsedArguments help = parse({"list.txt", "--help"});
    ASSERT_TRUE(help.request);
    EXPECT_EQ(help.request->mode, ToolMode::help);

    ParsedArguments version = parse({"--version"});
    ASSERT_TRUE(version.request);
    EXPECT_EQ(version.request->mode, ToolMode::version);
}

TEST(Arguments, RefusedCommandLinesSayWhy)
{
    // "-99999" is reported as a bad seed and "-x" as an unknown option, so the digits after the
    // dash decide. "--seedsx" must not pass for --seeds, and "--png=" counts as having no file.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "expected FILE and SEED"},
        {{"list.txt"}, "expected FILE and SEED"},
        {{"list.txt", "1", "2"}, "expected FILE and SEED"},
        {{"list.txt", "99999"}, "seed \"99999\" is not a whole number from -32768 to 32767"},
        {{"list.txt", "--seeds"}, "--seeds needs a range FROM..TO"},
        {{"list.txt", "--seeds", "9..1"}, "seed range \"9..1\" is not FROM..TO"},
        {{"list.txt", "1", "--seeds", "1..2"}, "--seeds takes one FILE and no SEED"},
        {{"--check"}, "--check takes one FILE"},
        {{"--check", "a", "b"}, "--check takes one FILE"},
        {{"--check", "--json", "a"}, "--check takes no --json, --board, --png or --seeds"},
        {{"--check", "a", "--png", "b"}, "--check takes no --json, --board, --png or --seeds"},
        {{"--colour", "a", "1"}, "unknown option --colour"},
        {{"-x", "a", "1"}, "unknown option -x"},
        {{"a", "1", "-json"}, "unknown option -json"},
        {{"a", "-99999"}, "seed \"-99999\" is not a whole number"},
        {{"--json", "--board", "a", "1"}, "choose one of --json, --board and --png"},
        {{"a", "1", "--png", "p.png", "--json"}, "choose one of --json, --board and --png"},
        {{"a", "1", "--png"}, "--png needs a FILE to write"},
        {{"a", "1", "--png="}, "--png needs a FILE to write"},
        {{"a", "--png", "p.png", "--seeds", "1..2"}, "--png writes one card: give a SEED, not --seeds"},
        {{"a", "--seeds=1..2x"}, "seed range \"1..2x\""},
        {{"a", "1", "--seedsx"}, "unknown option --seedsx"},
    };
    for (const auto& [arguments, why] : cases) {
        const ParsedArguments parsed = parse_arguments(arguments);
        EXPECT_FALSE(parsed.request);
        // The table holds just the opening of each message, which leaves the text after it free to
        // change.
        EXPECT_TRUE(parsed.error.starts_with(why)) << parsed.error;
        // An error must fit on one line, whatever the arguments were.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
    }
}

}  // namespace
