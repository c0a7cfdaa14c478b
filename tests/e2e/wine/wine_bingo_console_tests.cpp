// bingo.exe under Wine started as a shortcut or a double-click starts it, with no console and
// no standard output: a refused command line shows in a message box with the text the program
// prints where it has a place to print, and the program ends with status 2 once it is answered;
// a division fault raised in it from outside (poke.exe) shows in a box like Wine's own and ends
// it with status 1 once answered, or with its standard error in a file is written there.

#include <gtest/gtest.h>

#include <filesystem>

#include "bingo_play.h"
#include "screen_reader.h"
#include "tests/support/temp_files.h"
#include "wine_bingo.h"
#include "wine_message_box.h"
#include "wine_poke.h"

namespace {

using namespace std::chrono_literals;

const std::string box_pattern = "^Tavrick's BINGO!$";

// ő (U+0151) is not in code page 437, so the prompt could not show the name.
std::filesystem::path list_with_a_letter_the_prompt_lacks(const TempDir& folder)
{
    const std::filesystem::path list = std::filesystem::path(folder.path("Zo\xc3\xab Spiele")) / "Erd\xc5\x91s.txt";
    std::filesystem::create_directories(list.parent_path());
    return write_file(list, "Game: Erd\xc5\x91s\n");
}

TEST(WineBingoWithoutConsole, ARefusedCommandLineShowsInAMessageBoxAndEndsWithStatusTwo)
{
    const TempDir folder("bingo-wine-console");
    const std::vector<std::string> arguments{windows_path(list_with_a_letter_the_prompt_lacks(folder)), "7"};
    const std::string program = (windows_program_folder() / "bingo.exe").string();

    // With its standard error in a file, the program writes the refusal there.
    std::vector<std::string> printing{program};
    printing.insert(printing.end(), arguments.begin(), arguments.end());
    Process printed = process_start("wine", printing, wine_environment());
    ASSERT_EQ(process_wait(printed, wine_exit_timeout), 2);
    std::string refusal = process_errors(printed);
    while (!refusal.empty() && refusal.back() == '\n') refusal.pop_back();
    ASSERT_NE(refusal.find("(U+0151)"), std::string::npos) << refusal;
    const Image expected = wine_error_box_picture(refusal, bingo_caption);

    // Wine's `start` runs it with no console and no standard handles.
    std::vector<std::string> starting{"start", "/wait", "/unix", program};
    starting.insert(starting.end(), arguments.begin(), arguments.end());
    Process started = process_start("wine", starting, wine_environment());
    const WindowId box = window_find_by_name(box_pattern, screen_timeout);
    const auto same = wait_for_screen(box, [&](const Image& screen) {
        return screen.width == expected.width && screen.height == expected.height &&
               !image_first_mismatch(screen, [&](int x, int y) { return expected.at(x, y); });
    }, 5s);
    if (!same) {
        ADD_FAILURE() << "the box does not show \"" << refusal << "\" as Wine's own box does ("
                      << screenshot_save(expected, "wine-refusal-box-expected") << ", "
                      << screenshot_save(window_screenshot(box), "wine-refusal-box-actual") << ")";
    }
    EXPECT_EQ(process_wait(started, 500ms), std::nullopt) << "the program ended before its box was answered";

    press_keys(box, {"Return"});
    EXPECT_EQ(process_wait(started, wine_exit_timeout), 2);
    EXPECT_FALSE(window_exists(box_pattern)) << "the box outlived the program";
}

const std::string caption_pattern = "^Tavrick's BINGO!$";
const std::string fault_box_pattern = "^Critical Error$";

// A thread that poke.exe starts in the program, at a division in its code,
// divides by zero: a fault on a thread that is not the application's, which
// the fault handler itself reports.
TEST(WineBingoWithoutConsole, AFaultShowsInAMessageBoxAndEndsWithStatusOneOnceAnswered)
{
    const Image expected = wine_error_box_picture("Division by zero", "Critical Error");
    const std::string program = (windows_program_folder() / "bingo.exe").string();
    Process started = process_start("wine", {"start", "/wait", "/unix", program}, wine_environment());
    window_find_by_name(caption_pattern, screen_timeout);

    const std::string fault = wine_poke({"fault"});
    const WindowId box = window_find_by_name(fault_box_pattern, screen_timeout);
    const auto same = wait_for_screen(box, [&](const Image& screen) {
        return screen.width == expected.width && screen.height == expected.height &&
               !image_first_mismatch(screen, [&](int x, int y) { return expected.at(x, y); });
    }, 5s);
    if (!same) {
        ADD_FAILURE() << "after " << fault << " the box does not show the fault as Wine's own box does ("
                      << screenshot_save(expected, "wine-fault-box-expected") << ", "
                      << screenshot_save(window_screenshot(box), "wine-fault-box-actual") << ")";
    }
    EXPECT_EQ(process_wait(started, 500ms), std::nullopt) << "the program ended before its box was answered";

    press_keys(box, {"Return"});
    EXPECT_EQ(process_wait(started, wine_exit_timeout), 1);
    EXPECT_FALSE(window_exists(fault_box_pattern)) << "the box outlived the program";
}

TEST(WineBingoWithoutConsole, WithStandardErrorInAFileAFaultIsWrittenThereAndEndsWithStatusOne)
{
    const std::string program = (windows_program_folder() / "bingo.exe").string();
    Process printing = process_start("wine", {program}, wine_environment());
    window_find_by_name(caption_pattern, screen_timeout);

    wine_poke({"fault"});
    EXPECT_EQ(process_wait(printing, wine_exit_timeout), 1);
    EXPECT_EQ(process_errors(printing), "Critical Error: Division by zero\n");
    EXPECT_FALSE(window_exists(fault_box_pattern)) << "a box as well";
}

}  // namespace
