// Lists named with letters outside ASCII (é, ë, ñ, ß) in the program's
// folder, typed at the File prompt with Alt and the keypad as a player types
// a code page 437 character on any keyboard: the list opens and its title
// screen shows.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "bingo_play.h"
#include "dealt_card.h"
#include "screen_reader.h"
#include "tests/support/temp_files.h"

namespace {

struct TypedName {
    const char* test_name;
    const char* sample;  // the list's contents: a sample list's
    std::string file;    // where the list is, from the program's folder, in UTF-8
    std::string typed;   // what the player types, in code page 437
};

// é 130, ë 137, ñ 164, ú 163, ß 225.
const TypedName typed_names[] = {
    {"EAcuteAndEDiaeresis", "puzzle.txt", "caf\xc3\xa9 Zo\xc3\xab.txt", "caf\x82 Zo\x89.txt"},
    {"NTildeAndSharpS", "platformer.txt", "\xc3\xb1" "and\xc3\xba Stra\xc3\x9f" "e.txt",
     "\xa4" "and\xa3 Stra\xe1" "e.txt"},
    {"InAFolderWithAnAccent", "puzzle.txt", "Zo\xc3\xab/\xc3\x9f.txt", "Zo\x89/\xe1.txt"},
};

void PrintTo(const TypedName& name, std::ostream* out) { *out << name.test_name; }

std::string sample_text(const std::string& name)
{
    std::ifstream in(sample_list_path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of this test program's own beside the program: both SDL builds'
// runs of these tests may go on at once in the same program folder.
std::string own_folder() { return "typed-" + std::to_string(getpid()); }

// A list written into the program's folder, in a folder of this test
// program's own, for one test and removed, with that folder, afterwards.
class ListBesideProgram {
public:
    ListBesideProgram(const std::string& file, const std::string& contents)
        : path_(std::filesystem::path(bingo_program).parent_path() / own_folder() / file), made_(own_folder())
    {
        std::filesystem::create_directories(path_.parent_path());
        write_file(path_, contents);
    }
    ~ListBesideProgram()
    {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(bingo_program).parent_path() / made_, ignored);
    }
    ListBesideProgram(const ListBesideProgram&) = delete;
    ListBesideProgram& operator=(const ListBesideProgram&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path made_;  // the folder made for it
};

class BingoTypedName : public testing::TestWithParam<TypedName> {};

TEST_P(BingoTypedName, TypedWithAltCodesOpensTheListAndShowsItsTitleScreen)
{
    const TypedName& name = GetParam();
    const ListBesideProgram list(name.file, sample_text(name.sample));
    const std::string header = title_header(card_dealt_from(list.path(), 7));

    RunningProgram program = bingo_launch();
    answer_prompts(program, own_folder() + "/" + name.typed, "7");
    const Image title = wait_for_title_screen(program);
    EXPECT_EQ(image_read_text(title, 1, 1, static_cast<int>(header.size())), header);
    EXPECT_EQ(program_close(program), 0);
}

INSTANTIATE_TEST_SUITE_P(Names, BingoTypedName, testing::ValuesIn(typed_names),
                         [](const testing::TestParamInfo<TypedName>& info) { return std::string(info.param.test_name); });

}  // namespace
