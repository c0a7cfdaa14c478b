// The program under conditions a careful user would not choose: a list whose texts ring
// the bell, full screen, an error dialog dismissed with Escape, keys typed very fast.

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "bingo_play.h"
#include "card_view.h"
#include "screen_reader.h"
#include "tests/support/temp_files.h"

namespace {

using namespace std::chrono_literals;

std::string list_with_texts(const std::function<std::string(int)>& text_of)
{
    std::string list = "BDATA_V1\nGAMENAME\nBells\nAUTHOR\nA tester\nVERSION\n1\nOBJECTIVES_START\n";
    for (int i = 1; i <= 25; ++i) list += "\"" + text_of(i) + "\",\"Description " + std::to_string(i) + "\"\n";
    return list + "OBJECTIVES_END\n";
}

TEST(BingoHostile, BellBytesInEveryTextLeaveTheCardResponsive)
{
    // Every pass of the card prints every text: 25 bells a frame.
    const TempDir folder("bingo-list");
    const std::string list =
        folder.write("list.txt", list_with_texts([](int i) { return "Ring\a" + std::to_string(i); }));
    RunningProgram program = bingo_launch();
    open_card(program, list, "3");
    for (const auto& [key, cell] : {std::pair{"Right", 14}, std::pair{"Down", 19}, std::pair{"Left", 18}}) {
        press_keys(program, {key});
        EXPECT_TRUE(wait_for_frame_at(program, cell, 2s)) << key << " did not move the frame to cell " << cell;
    }
    EXPECT_EQ(program_close(program), 0);
}

// The page's grey stripes above and below the grid (rows 20 to 28 and 226
// to 228) in the window, and at the page's place in a full-screen surface.
std::vector<std::uint32_t> stripe_pixels(const Image& screen, int left, int top)
{
    std::vector<std::uint32_t> pixels;
    for (int y : {20, 24, 28, 226, 228}) pixels.push_back(screen.at(left + 100, top + y));
    return pixels;
}

bool all_grey(const std::vector<std::uint32_t>& pixels)
{
    for (const std::uint32_t rgb : pixels) {
        if (!palette_index_in(rgb, 17, 31)) return false;
    }
    return true;
}

// The full-screen surface as the display shows it. Classic SDL draws it into
// a window of its own over the whole screen, so it is the screen itself; SDL
// over SDL2 goes on drawing into the program's window (which a window manager
// would move into the screen's corner; Xvfb has none).
Image full_screen_view(const RunningProgram& program)
{
    return sdl_build_under_test() == SdlBuild::classic ? root_screenshot() : program_screenshot(program);
}

TEST(BingoHostile, FullScreenShowsThePageAsTheWindowDoes)
{
    RunningProgram program = bingo_launch();
    const Image windowed = open_card(program, "lists/platformer.txt", "1234");
    ASSERT_TRUE(all_grey(stripe_pixels(windowed, 0, 0)));
    press_keys(program, {"alt+Return"});
    // Xvfb offers one mode, 1024x768: the 640x240 page sits in its middle.
    // (The screen clips the view of a window that Xvfb leaves where it was.)
    std::optional<Image> full;
    for (int shot = 0; shot < 50 && !full; ++shot) {
        const Image screen = full_screen_view(program);
        const bool shows_page = screen.width >= 192 + 640 && screen.height >= 264 + 240 &&
                                all_grey(stripe_pixels(screen, 192, 264));
        if (shows_page) full = screen;
        std::this_thread::sleep_for(200ms);
    }
    if (!full) {
        const Image shown = full_screen_view(program);
        std::ostringstream stripes;
        if (shown.width == 1024) {
            for (const std::uint32_t rgb : stripe_pixels(shown, 192, 264)) stripes << std::hex << rgb << " ";
        }
        FAIL() << "no full-screen surface showing the page's stripes: the window is " << shown.width << "x"
               << shown.height << ", stripes " << stripes.str() << "(" << screenshot_save(shown, "full-screen") << ")";
    }
    EXPECT_EQ(full->at(191, 300), 0u) << "left of the page is black";
    const auto card = image_read_card(windowed);
    EXPECT_EQ(card, image_read_card(image_crop(*full, 192, 264, 640, 240)));
    press_keys(program, {"alt+Return"});
    EXPECT_TRUE(wait_for_screen(program, [](const Image& screen) { return screen.width == 640; }));
    EXPECT_EQ(program_close(program), 0);
}

const std::string error_dialog = "^Unhandled Error #53$";

TEST(BingoHostile, EscapeInAnErrorDialogNeitherAnswersNorEndsTheProgram)
{
    RunningProgram program = bingo_launch();
    answer_prompts(program, "lists/no_such_list.txt", "4");
    const WindowId dialog = window_find_by_name(error_dialog, screen_timeout);
    press_keys(dialog, {"Escape"});
    // Nothing shows that the dialog has taken the key and done nothing with
    // it: a fixed wait.
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(window_exists(error_dialog)) << "Escape closed the dialog";
    EXPECT_TRUE(process_running(program.process)) << "Escape ended the program";
    press_keys(dialog, {"y"});
    EXPECT_TRUE(program_wait_for_text(program, "Cannot open that file.", screen_timeout).has_value())
        << "Yes still answers";
    EXPECT_EQ(program_close(program), 0);
}

TEST(BingoHostile, ClosingTheWindowWhileAnErrorDialogIsOpenEndsTheProgram)
{
    RunningProgram program = bingo_launch();
    answer_prompts(program, "lists/no_such_list.txt", "4");
    window_find_by_name(error_dialog, screen_timeout);
    // A bound that only catches a hang: the program ends in well under a second.
    EXPECT_EQ(program_close(program, 5s), 0);
    EXPECT_FALSE(window_exists(error_dialog)) << "the dialog outlived the program";
}

// Keys typed faster than the entry wakes for them all reach the prompt, as
// long as the 15-key queue has room for them between two event passes.
TEST(BingoHostile, KeysTypedVeryFastAllReachThePrompt)
{
    struct Burst {
        std::string text;
        int delay_ms;
    };
    const Burst bursts[] = {{"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN", 5}, {"0123456789ABCDE", 0}};
    for (const Burst& burst : bursts) {
        SCOPED_TRACE(std::to_string(burst.delay_ms) + " ms between keys");
        RunningProgram program = bingo_launch();
        ASSERT_TRUE(program_wait_for_text(program, "File?", screen_timeout).has_value());
        type_with_delay(program, burst.text, burst.delay_ms);
        const auto shown = wait_for_screen(program, [&](const Image& screen) {
            return image_read_row(screen, 16).find("File? " + burst.text) != std::string::npos;
        }, 3s);
        EXPECT_TRUE(shown) << "row 16 shows \"" << program_read_row(program, 16) << "\"";
        EXPECT_EQ(program_close(program), 0);
    }
}

}  // namespace
