// The items of a list as the field reader gives them, with the line each
// starts on (LF, CR LF and lone CR end lines) and whether a comma ended it.
#include <gtest/gtest.h>

#include "cardtool/list_tape.h"
#include "errors/error_state.h"
#include "tests/app/headless_bingo.h"
#include "values/file_reader.h"

namespace {

struct Expected {
    std::string text;
    std::int32_t line;
    bool comma;
};

ListTape tape_of(const std::string& content)
{
    const std::filesystem::path dir = scratch_dir("tape");
    return list_tape_read(write_file(dir / "list.txt", content).string());
}

void expect_items(const ListTape& tape, const std::vector<Expected>& expected)
{
    ASSERT_EQ(tape.items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(tape.items[i].text, expected[i].text) << "item " << i;
        EXPECT_EQ(tape.items[i].line, expected[i].line) << "item " << i << " " << expected[i].text;
        EXPECT_EQ(tape.items[i].ends_at_comma, expected[i].comma) << "item " << i << " " << expected[i].text;
    }
}

TEST(ListTape, LinesAndCommas)
{
    expect_items(tape_of("a,b\n  c  \n\nd,\n"),
                 {{"a", 1, true}, {"b", 1, false}, {"c", 2, false}, {"", 3, false}, {"d", 4, true}, {"", 4, false}});
}

TEST(ListTape, EveryKindOfLineEnd)
{
    // CR LF and a lone CR are one line end each, as for an editor; LF CR is
    // one line end to the reader but two lines to an editor.
    expect_items(tape_of("a\r\nb\rc\n\rd"), {{"a", 1, false}, {"b", 2, false}, {"c", 3, false}, {"d", 5, false}});
}

TEST(ListTape, QuotedItemsSpanLinesAndKeepCommas)
{
    expect_items(tape_of("\"one,\ntwo\" , three\n\"x\"junk,y\n"),
                 {{"one,\ntwo", 1, true}, {"three", 2, false}, {"x", 3, true}, {"y", 3, false}});
}

TEST(ListTape, CtrlZEndsTheDataAndBlanksAtTheEndGiveNoItem)
{
    expect_items(tape_of("a,b\x1a,c\n"), {{"a", 1, true}, {"b", 1, false}});
    expect_items(tape_of("a\n   "), {{"a", 1, false}});
    expect_items(tape_of(""), {});
}

// The error the program's own open raises for `name`.
std::uint32_t program_open_error(const std::string& name)
{
    ErrorState errors;
    FileTable files(&errors);
    file_open_input(files, name, 1);
    return errors.error_number.load();
}

TEST(ListTape, OpenErrorsAreTheProgramsErrors)
{
    const std::filesystem::path dir = scratch_dir("tape_errors");
    EXPECT_EQ(list_tape_read((dir / "missing.txt").string()).open_error, error_code::file_not_found);
    EXPECT_EQ(list_tape_read((dir / "no_dir" / "x.txt").string()).open_error, error_code::path_not_found);
    // Which errors a folder and a device give depends on the system.
    for (const std::string& name : {dir.string(), std::string("/dev/null")}) {
        EXPECT_NE(program_open_error(name), 0u) << name;
        EXPECT_EQ(list_tape_read(name).open_error, program_open_error(name)) << name;
    }
}

}  // namespace
