// Global keys: Enter on the title screen switches them in the status line; on the card, keys held
// while another window has the focus move the cursor and mark, and Escape does nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "bingo_play.h"
#include "card_view.h"
#include "dealt_card.h"
#include "screen_reader.h"

namespace {

using namespace std::chrono_literals;

const std::string status_on = "Global keys ON               Press <SPACE> to start!";
const std::string status_off = "Global keys OFF              Press <SPACE> to start!";

// Releases a held key even when an assertion leaves the test early, so the
// X server's keyboard is clean for the next test.
struct HeldKey {
    std::string name;
    explicit HeldKey(std::string key) : name(std::move(key)) { key_hold(name); }
    ~HeldKey() { key_release(name); }
};

bool status_reads(const Image& screen, const std::string& status)
{
    return trim_right(image_read_row(screen, 30)) == status;
}

void expect_status_after_enter(const RunningProgram& program, const std::string& status)
{
    press_keys(program, {"Return"});
    EXPECT_TRUE(wait_for_screen(program, [&](const Image& screen) { return status_reads(screen, status); }))
        << "row 30 shows \"" << program_read_row(program, 30) << "\"";
}

// Another program's window with the keyboard focus.
struct OtherWindow {
    Process process = process_start("xlogo", {"-geometry", "100x100+800+600"}, program_environment());
    WindowId window = window_find_by_class("^XLogo$");
    OtherWindow() { window_focus(window); }
};

TEST(BingoGlobalKeys, HeldKeysActWhileAnotherWindowHasTheFocus)
{
    const DealtCard card = card_dealt_from(sample_list_path("platformer.txt"), 321);
    RunningProgram program = bingo_launch();
    answer_prompts(program, "lists/platformer.txt", "321");
    const Image title = wait_for_title_screen(program);
    EXPECT_TRUE(status_reads(title, status_off));
    expect_status_after_enter(program, status_on);
    expect_status_after_enter(program, status_off);
    expect_status_after_enter(program, status_on);
    start_play(program);

    OtherWindow other;
    std::optional<Image> moved;
    {
        HeldKey down("Down");
        // A held key acts every 10 passes; one move is enough to see.
        moved = wait_for_screen(program, [](const Image& screen) { return !description_line(screen).empty(); });
    }
    ASSERT_TRUE(moved) << "Down held while xlogo had the focus, but the selection never changed";
    const auto rested = wait_for_screen(program, [](const Image& screen) { return frame_cell(screen).has_value(); });
    ASSERT_TRUE(rested) << "the frame never came to rest";
    const int cell = *frame_cell(*rested);
    EXPECT_NE(cell, 13);
    EXPECT_EQ((cell - 1) % 5, 2) << "Down keeps the column; the frame rests on cell " << cell;
    EXPECT_EQ(description_line(*rested), card.cells[cell - 1].description);
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(frame_cell(program_screenshot(program)), cell) << "the cursor went on moving after the release";

    // Keypad 3 is the Space mark: the selected cell's text turns to its colours.
    {
        HeldKey keypad_3("KP_3");
        const auto marked = wait_for_screen(program, [&](const Image& screen) {
            const int readable = std::min<int>(14, static_cast<int>(card.cells[cell - 1].text.size()));
            const auto ink = cell_ink(screen, cell, readable);
            return ink.size() == 1 && palette_index_in(*ink.begin(), 65, 76).has_value();
        });
        EXPECT_TRUE(marked) << "keypad 3 held, but cell " << cell << " never showed the Space mark's colours";
    }

    // The key queue is not read while global keys are on, so Escape sent to
    // the card's own window leaves the program running.
    press_keys(program, {"Escape"});
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(process_running(program.process)) << "Escape ended the program with global keys on";
    EXPECT_EQ(program_close(program), 0);
}

}  // namespace
