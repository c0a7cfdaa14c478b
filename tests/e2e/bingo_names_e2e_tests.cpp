// Lists whose names hold letters outside ASCII (é, ë, ñ, ß), in folders
// named with them too, given on the command line: the File prompt shows the
// characters the player wrote and the list opens; a name with a character
// the prompt cannot show is typed as its bytes and opens as before.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "bingo_play.h"
#include "dealt_card.h"
#include "os/typed_name.h"
#include "screen_reader.h"
#include "tests/support/temp_files.h"

namespace {

const std::string zoe_folder = "Zo\xc3\xab";                                     // Zoë
const std::string accented_list = "\xc3\xb1" "and\xc3\xba Stra\xc3\x9f" "e caf\xc3\xa9.txt";  // ñandú Straße café.txt
const std::string short_list = "\xc3\xb1\xc3\x9f \xc3\xa9.txt";                       // ñß é.txt
const std::string hungarian_list = "Erd\xc5\x91s.txt";                                // ő is not in code page 437

std::string sample_text(const std::string& name)
{
    std::ifstream in(sample_list_path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A list with this name under `folder`, made with its folders.
std::string write_list(const std::filesystem::path& folder, const std::string& name)
{
    const std::filesystem::path path = folder / name;
    std::filesystem::create_directories(path.parent_path());
    return write_file(path, sample_text("platformer.txt")).string();
}

void expect_title_screen_of(const RunningProgram& program, const std::string& list, std::int16_t seed)
{
    const std::string header = title_header(card_dealt_from(list, seed));
    const Image title = wait_for_title_screen(program);
    EXPECT_EQ(image_read_text(title, 1, 1, static_cast<int>(header.size())), header);
}

TEST(BingoNames, AListNamedWithAccentsOnTheCommandLineShowsItsLettersAtThePrompt)
{
    const TempDir folder("bingo-names");
    // Short enough to stay on the prompt's row.
    const std::string list = write_list(folder.path(zoe_folder), short_list);
    RunningProgram program = program_launch(bingo_program, {list}, bingo_caption);
    ASSERT_TRUE(program_wait_for_text(program, "Seed?", screen_timeout).has_value());
    const std::string file_row = program_read_row(program, 16);
    EXPECT_NE(file_row.find("File? " + name_at_prompt(list).bytes), std::string::npos) << file_row;
    answer_prompt(program, 17, "Seed", "8");
    expect_title_screen_of(program, list, 8);
    EXPECT_EQ(program_close(program), 0);
}

TEST(BingoNames, ALongerNameWithAccentsWithASeedReachesTheTitleScreen)
{
    const TempDir folder("bingo-names");
    const std::string list = write_list(folder.path(zoe_folder), accented_list);
    RunningProgram program = program_launch(bingo_program, {list, "-21"}, bingo_caption);
    expect_title_screen_of(program, list, -21);
    EXPECT_EQ(program_close(program), 0);
}

TEST(BingoNames, ACharacterThePromptCannotShowIsTypedAsItsBytesAndOpens)
{
    const TempDir folder("bingo-names");
    const std::string list = write_list(folder.path(zoe_folder), hungarian_list);
    RunningProgram program = program_launch(bingo_program, {list, "30"}, bingo_caption);
    expect_title_screen_of(program, list, 30);
    EXPECT_EQ(program_close(program), 0);
}

}  // namespace
