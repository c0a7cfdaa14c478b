// Field reading: commas, the four line ends, blanks, quotes, Ctrl-Z and the
// end test, checked against listed results, against the unbuffered
// reference model, and across the edges of the read-ahead block.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "errors/error_state.h"
#include "tests/values/field_reference.h"
#include "tests/values/reader_driver.h"
#include "tests/support/temp_files.h"
#include "values/file_reader.h"

namespace {

using namespace std::string_literals;
using reference::Field;

// Puts a field list on one line for failure messages. PrintToString quotes the text and escapes
// control bytes, so a stray CR or LF shows; a last field c prints as "c" [end]; with its quotes.
std::string show(const std::vector<Field>& fields)
{
    std::string shown;
    for (const Field& f : fields) {
        shown += testing::PrintToString(f.text) + (f.error != 0 ? " error " + std::to_string(f.error) : "") +
                 (f.at_end_after ? " [end]" : "") + "; ";
    }
    return shown;
}

class FieldReading : public testing::Test {
protected:
    std::vector<Field> read_file(const std::string& bytes, std::size_t block_size = 64 * 1024)
    {
        return read_named(dir.write("fields.txt", bytes), bytes.size(), block_size);
    }

    // Builds a new FileTable for each call, so no position or read-ahead block carries over
    // between block sizes. The errors object is shared by all calls of a test, though, so the
    // check for 0 after the open also fails if an earlier read left an error pending.
    std::vector<Field> read_named(const std::string& name, std::size_t size, std::size_t block_size)
    {
        FileTable files(&errors);
        // Must come before the open, which already fills the first block with this size.
        files.block_size = block_size;
        file_open_input(files, name, 1);
        EXPECT_EQ(errors.error_number.load(), 0u);
        // The limit of size + 1 reads is the same one that the model's read_all keeps, so a reader
        // that stops advancing ends in a mismatch instead of a hang.
        return read_all_fields(files, errors, 1, size + 1);
    }

    TempDir dir{"bingo-values"};
    ErrorState errors;
};

struct Case {
    const char* what;
    std::string bytes;
    std::vector<Field> fields;  // each read: the field, its error, at end after it
};

// Two spellings matter when adding a case. A hex escape takes in every hex digit after it, so
// "\x1A" is kept as a literal apart from a following "abc" or "cd". A plain literal turned into a
// string stops at its first NUL, so the NUL case needs the s suffix on input and results. An empty
// list means that no read takes place, because the file is at end before the first one.
const std::vector<Case> cases = {
    {"empty file is at end at once", "", {}},
    {"Ctrl-Z first is at end at once", "\x1A" "abc", {}},
    {"comma, line end, last line without line end", "a,b\r\nc", {{"a", 0, false}, {"b", 0, false}, {"c", 0, true}}},
    {"carriage return alone", "a\rb", {{"a", 0, false}, {"b", 0, true}}},
    {"line feed alone", "a\nb", {{"a", 0, false}, {"b", 0, true}}},
    {"carriage return plus line feed", "a\r\nb", {{"a", 0, false}, {"b", 0, true}}},
    {"line feed plus carriage return", "a\n\rb", {{"a", 0, false}, {"b", 0, true}}},
    {"CR CR LF gives an empty field between", "a\r\r\nb", {{"a", 0, false}, {"", 0, false}, {"b", 0, true}}},
    {"LF LF gives an empty field between", "a\n\nb", {{"a", 0, false}, {"", 0, false}, {"b", 0, true}}},
    {"LF CR LF is a pair then a line end", "a\n\r\nb", {{"a", 0, false}, {"", 0, false}, {"b", 0, true}}},
    {"blanks and tabs around a word", " \t word \t \r\n", {{"word", 0, true}}},
    {"comma then line end gives an empty field", "x,\r\n", {{"x", 0, false}, {"", 0, true}}},
    {"blanks inside a plain field stay", "two words ,x", {{"two words", 0, false}, {"x", 0, true}}},
    {"quoted field keeps commas, blanks and line ends", "\" a, b\r\nc \",d",
     {{" a, b\r\nc ", 0, false}, {"d", 0, true}}},
    {"text after the closing quote is skipped", "\"ab\"cd ef,g\r\nh",
     {{"ab", 0, false}, {"g", 0, false}, {"h", 0, true}}},
    {"blanks before an opening quote are skipped", "  \"q\"  ,x", {{"q", 0, false}, {"x", 0, true}}},
    {"empty quoted field", "\"\",x", {{"", 0, false}, {"x", 0, true}}},
    {"unclosed quote runs to the end", "\"abc,\r\ndef", {{"abc,\r\ndef", 0, true}}},
    {"quote inside a plain field is an ordinary byte", "ab\"c,d\",e",
     {{"ab\"c", 0, false}, {"d\"", 0, false}, {"e", 0, true}}},
    {"Ctrl-Z in the middle of a field ends field and data", "ab\x1A" "cd,e", {{"ab", 0, true}}},
    {"Ctrl-Z inside quotes ends the field too", "\"ab\x1A" "cd\",e", {{"ab", 0, true}}},
    {"blanks-only tail is not at end and reads past the end", "a\r\n   ",
     {{"a", 0, false}, {"", error_code::input_past_end, true}}},
    {"line end followed by Ctrl-Z is at end after the last field", "a\r\n\x1A" "more", {{"a", 0, true}}},
    {"line end at end of file leaves the file at end", "a,b\n", {{"a", 0, false}, {"b", 0, true}}},
    {"NUL bytes are ordinary", "a\0b,\0"s, {{"a\0b"s, 0, false}, {"\0"s, 0, true}}},
    {"high bytes are ordinary", "\xE9t\xE9\r\n", {{"\xE9t\xE9", 0, true}}},
    {"objective line", "Collect 5 stars,\"Find five stars, then return\"\r\n",
     {{"Collect 5 stars", 0, false}, {"Find five stars, then return", 0, true}}},
};

// Holds the reader and the model to the same handwritten results. Comparing them only with each
// other, as the later tests do, would miss a mistake that both share.
TEST_F(FieldReading, EveryListedCase)
{
    for (const Case& c : cases) {
        const std::vector<Field> fields = read_file(c.bytes);
        EXPECT_EQ(fields, c.fields) << c.what << "\n  got " << show(fields) << "\n  expected " << show(c.fields);
        // The oracle used below agrees with the listed results.
        EXPECT_EQ(reference::Reader(c.bytes).read_all(), c.fields) << c.what << " (reference model)";
    }
}

TEST_F(FieldReading, EveryListedCaseWithTinyBlocks)
{
    // Small blocks move the edges into the middle of line ends. For "a\r\nb", blocks of 2 split
    // the pair as "a\r" and "\nb", while blocks of 3 hold the pair but leave the byte looked at
    // after it in the next block. With blocks of 1, each byte lies in a block of its own.
    for (std::size_t block_size : {1u, 2u, 3u, 5u}) {
        for (const Case& c : cases) {
            EXPECT_EQ(read_file(c.bytes, block_size), c.fields) << c.what << ", block of " << block_size;
        }
    }
}

// Reads although the end test already says -1, which the listed cases do not do: they expect no
// reads at all for an empty file. The old value must be replaced by an empty text, unlike after a
// failed read, which keeps the variable.
TEST_F(FieldReading, EmptyFileReadRaisesPastEndAndEmptiesTheVariable)
{
    FileTable files(&errors);
    file_open_input(files, dir.write("empty.txt", ""), 1);
    EXPECT_EQ(file_at_end(files, 1), -1);
    Text variable = "old";
    file_read_line(files, 1, variable);
    EXPECT_EQ(variable, "");
    EXPECT_EQ(errors.error_number.load(), error_code::input_past_end);
}

// The first read returns "ab" without an error, since Ctrl-Z ends a field that has begun. The
// position then stays on the Ctrl-Z, so further reads find nothing before it and "cd" is not
// reached.
TEST_F(FieldReading, EveryReadAfterAMidFileCtrlZMeetsItAgain)
{
    FileTable files(&errors);
    file_open_input(files, dir.write("z.txt", "ab\x1A" "cd"), 1);
    Text variable;
    file_read_line(files, 1, variable);
    EXPECT_EQ(variable, "ab");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(file_at_end(files, 1), -1);
        variable = "old";
        file_read_line(files, 1, variable);
        EXPECT_EQ(variable, "") << i;
        // Taking the error with exchange clears it for the next round; a pending error would stop
        // the read before it could empty the variable.
        EXPECT_EQ(errors.error_number.exchange(0), error_code::input_past_end) << i;
    }
}

TEST_F(FieldReading, CtrlZFirstIsAtEndThoughTheFileIsNotEmpty)
{
    FileTable files(&errors);
    file_open_input(files, dir.write("z.txt", "\x1A" "BDATA_V1"), 1);
    // Asked before any read, when a comparison of position 0 with the size of 9 bytes would say
    // that data is left. The answer has to come from the first byte.
    EXPECT_EQ(file_at_end(files, 1), -1);
    Text variable = "old";
    file_read_line(files, 1, variable);
    EXPECT_EQ(variable, "");
    EXPECT_EQ(errors.error_number.load(), error_code::input_past_end);
}

// Fields built to straddle the 64 KiB block: the first one ends one byte
// before the edge, so its line end pair is split across it.
TEST_F(FieldReading, FileLargerThanTheBlockWithFieldsAcrossTheEdge)
{
    constexpr std::size_t block = 64 * 1024;
    std::string bytes(block - 1, 'x');
    bytes += "\r\n";  // CR is the block's last byte, LF the next block's first
    std::vector<Field> expected = {{std::string(block - 1, 'x'), 0, false}};
    std::string quoted_filler;
    // Each round adds one plain and one quoted field; round 0 is 39 bytes long. The blanks around
    // the plain text must be trimmed, while the comma and line end inside the quotes must stay.
    // Going on to three blocks makes fields of this mixed kind meet a later edge too, not just the
    // run of x at the first.
    for (int i = 0; bytes.size() < 3 * block; ++i) {
        const std::string text = "Objective " + std::to_string(i);
        const std::string description = "Find " + std::to_string(i) + ", then\r\nreturn";
        bytes += "  " + text + " ,\"" + description + "\"\r\n";
        expected.push_back({text, 0, false});
        expected.push_back({description, 0, false});
    }
    // Has no line end, so this is the one field after which the file is at end.
    bytes += "last";
    expected.push_back({"last", 0, true});

    const std::vector<Field> fields = read_file(bytes);
    // A fatal check, because the loop below indexes both lists by the length of one.
    ASSERT_EQ(fields.size(), expected.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        ASSERT_EQ(fields[i], expected[i]) << "field " << i;
    }
}

TEST_F(FieldReading, LineEndPairAndLookAheadAcrossEveryBlockEdge)
{
    // Shift a line end pair, a quote and a Ctrl-Z across the edge of a block
    // of 8 bytes, one position at a time.
    for (std::size_t shift = 0; shift < 10; ++shift) {
        // The tail after the p bytes is 12 bytes long. At shift 6 the LF is byte 7 and its CR byte
        // 8, so the edge splits the pair; at shift 5 the opening quote starts a block, and at
        // shift 0 the closing quote ends one. The model gives three fields each time: the p bytes
        // with "a", then "q,\r", then an empty one with input_past_end, since only a blank stands
        // before the Ctrl-Z.
        const std::string bytes = std::string(shift, 'p') + "a\n\r\"q,\r\"\r\n \x1A";
        const std::vector<Field> expected = reference::Reader(bytes).read_all();
        EXPECT_EQ(read_file(bytes, 8), expected) << "shift " << shift;
    }
}

// Random byte strings drawn from the bytes that matter, read with blocks of
// several sizes, must give exactly what the unbuffered model gives.
TEST_F(FieldReading, AgreesWithTheUnbufferedModelOnRandomInput)
{
    // Blank and comma are listed twice, so each is drawn 2 times in 12 and the other bytes once.
    // NUL is added as a character of its own.
    const std::string alphabet = "ab  \t,,\"\r\n\x1A"s + '\0';
    // The fixed seed makes a failure repeat on the next run. The distributions may still give
    // other strings with another standard library, so the failure message prints the bytes
    // themselves.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> length(0, 80);
    for (int round = 0; round < 1000; ++round) {
        std::string bytes;
        // The length is drawn once, when the loop starts; a draw of 0 gives an empty file.
        for (std::size_t n = length(random); n > 0; --n) bytes.push_back(alphabet[pick(random)]);
        const std::vector<Field> expected = reference::Reader(bytes).read_all();
        const std::string name = dir.write("random.txt", bytes);
        // From one byte per block up to a block that takes in the longest string, 80 bytes, in one
        // go. The file is written once per round and opened afresh for each size.
        for (std::size_t block_size : {1u, 2u, 3u, 7u, 19u, 65536u}) {
            const std::vector<Field> fields = read_named(name, bytes.size(), block_size);
            ASSERT_EQ(fields, expected) << testing::PrintToString(bytes) << ", block of " << block_size
                                        << "\n  got " << show(fields) << "\n  expected " << show(expected);
        }
    }
}

}  // namespace
