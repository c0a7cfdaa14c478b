// bingo.exe under Wine meeting a list file that is not there: the "Unhandled Error #53" box,
// which looks as Wine's own box with its caption, body, Yes and No does; Yes goes on with the
// failure reported below the prompts and the prompts asked again, No ends the program with
// code 0.

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "bingo_play.h"
#include "dealt_card.h"
#include "screen_reader.h"
#include "wine_bingo.h"
#include "wine_message_box.h"

namespace {

using namespace std::chrono_literals;

// Typed at the File prompt: the program looks for it in its own folder.
const std::string missing_list = "lists/no_such_list.txt";
const std::string box_pattern = "^Unhandled Error #53$";

struct Answer {
    const char* name;
    std::vector<std::string> keys;  // pressed in the box
    bool yes;
};

// Yes is the default button; Tab moves to No.
const Answer answers[] = {
    {"Return", {"Return"}, true},
    {"TabReturn", {"Tab", "Return"}, false},
};

void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.name; }

class WineBingoErrorBox : public testing::TestWithParam<Answer> {};

// The error dialog the program asks for the missing list, worked out with
// the application's code.
const AskedDialog& dialog_asked()
{
    static const AskedDialog asked = [] {
        const std::vector<AskedDialog> all = dialogs_asked_loading(windows_program_folder() / missing_list);
        if (all.size() != 1) throw std::runtime_error(std::to_string(all.size()) + " dialogs for a missing list");
        return all[0];
    }();
    return asked;
}

// Wine's own box with those texts, made once, while no other box of that
// caption is open.
const Image& expected_box()
{
    static const Image picture = wine_yes_no_box_picture(dialog_asked().body, dialog_asked().caption);
    return picture;
}

// The box's picture against Wine's own box with the texts the program asks
// it with; retried while the box is still being drawn.
void expect_box_looks_as_asked(WindowId box)
{
    EXPECT_EQ(dialog_asked().caption, "Unhandled Error #53");
    EXPECT_EQ(window_name(box), dialog_asked().caption);
    const Image& expected = expected_box();
    const auto same = wait_for_screen(box, [&](const Image& screen) {
        return screen.width == expected.width && screen.height == expected.height &&
               !image_first_mismatch(screen, [&](int x, int y) { return expected.at(x, y); });
    }, 5s);
    if (!same) {
        const Image now = window_screenshot(box);
        ADD_FAILURE() << "the box does not show \"" << dialog_asked().body << "\" as Wine's own box does ("
                      << screenshot_save(expected, "wine-box-expected") << ", "
                      << screenshot_save(now, "wine-box-actual") << ")";
    }
}

TEST_P(WineBingoErrorBox, ShowsTheErrorAndItsAnswerActs)
{
    const Answer& answer = GetParam();
    expected_box();
    RunningProgram program = bingo_exe_launch();
    answer_prompts(program, missing_list, "4");
    const WindowId box = window_find_by_name(box_pattern, screen_timeout);
    expect_box_looks_as_asked(box);

    press_keys(box, answer.keys);
    if (answer.yes) {
        EXPECT_TRUE(program_wait_for_text(program, "Cannot open that file.", screen_timeout))
            << "no failure message after Yes";
        EXPECT_FALSE(window_exists(box_pattern)) << "the box is still open";
        // The prompts are asked again, and a good list then deals its card.
        const DealtCard card = card_dealt_from(windows_sample_list("puzzle.txt"), 4);
        answer_prompts(program, "lists/puzzle.txt", "4");
        const std::string header = title_header(card);
        EXPECT_EQ(image_read_text(wait_for_title_screen(program), 1, 1, static_cast<int>(header.size())), header);
        EXPECT_EQ(program_close(program, wine_exit_timeout), 0);
    } else {
        EXPECT_EQ(process_wait(program.process, wine_exit_timeout), 0);
        EXPECT_FALSE(window_exists(box_pattern)) << "the box outlived the program";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, WineBingoErrorBox, testing::ValuesIn(answers),
                         [](const testing::TestParamInfo<Answer>& info) { return std::string(info.param.name); });

}  // namespace
