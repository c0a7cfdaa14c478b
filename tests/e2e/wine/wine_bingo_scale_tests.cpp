// bingo.exe under Wine at the desktop scales 100%, 150% and 200% on a
// 1920x1080 screen: the window's client area is the page at the whole factor
// of the scale (150% rounds up to 2), every page pixel a block of one colour,
// the card reads back right through those blocks, an error box still opens
// and answers, and Alt+Enter goes through both full-screen layouts at their
// largest whole factors and back.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "bingo_play.h"
#include "dealt_card.h"
#include "scaled_page.h"
#include "scaled_window.h"
#include "screen_reader.h"
#include "wine_bingo.h"

namespace {

using namespace std::chrono_literals;

constexpr int page_width = scaled_page_width;
constexpr int page_height = scaled_page_height;
constexpr int screen_width = 1920;
constexpr int screen_height = 1080;
constexpr int centre_cell = 13;

// Sets the desktop's LogPixels for the whole prefix. Wine reads it when its
// server starts, so the server is ended and Wine's next program starts a
// new one with the new scale (kept up, as with_wine.sh does). The command's output goes to a file: Wine's
// services, which it starts, would hold a pipe open for good.
void set_wine_desktop_dpi(int dpi)
{
    const std::string command = "wine reg add 'HKCU\\Control Panel\\Desktop' /v LogPixels /t REG_DWORD /d " +
                                std::to_string(dpi) + " /f >wine-reg.log 2>&1 && wineserver -k; wineserver -w; wineserver -p";
    const CommandResult result = command_run("sh", {"-c", command}, 60s);
    if (result.exit_code != 0) throw std::runtime_error("wine reg add LogPixels " + std::to_string(dpi) + " failed");
}

// The window's page at `scale` from its top left corner, when the window is
// exactly that size.
std::optional<Image> windowed_page(const Image& screen, int scale)
{
    if (screen.width != page_width * scale || screen.height != page_height * scale) return std::nullopt;
    return page_of_blocks(screen, 0, 0, scale);
}

std::optional<Image> wait_for_page(const RunningProgram& program, int scale,
                                   const std::function<bool(const Image& page)>& shows)
{
    std::optional<Image> page;
    const auto screen = wait_for_screen(program, [&](const Image& shot) {
        page = windowed_page(shot, scale);
        return page && shows(*page);
    });
    return screen ? page : std::nullopt;
}

struct Scale {
    int dpi;
    int factor;
};

void PrintTo(const Scale& scale, std::ostream* out) { *out << scale.dpi << " dpi"; }

class WineBingoScale : public testing::TestWithParam<Scale> {
protected:
    void SetUp() override { set_wine_desktop_dpi(GetParam().dpi); }
    // The next test's prefix starts at the plain scale.
    static void TearDownTestSuite() { set_wine_desktop_dpi(96); }
};

TEST_P(WineBingoScale, TheCardShowsAtTheWholeFactorInSharpBlocks)
{
    const int k = GetParam().factor;
    const DealtCard card = card_dealt_from(windows_sample_list("puzzle.txt"), 58);
    const auto expected = card_texts_as_shown(card, centre_cell);
    RunningProgram program = bingo_exe_launch({windows_list_argument("puzzle.txt"), "58"});
    const auto title = wait_for_page(program, k, [](const Image& page) {
        return image_read_text(page, 1, 1, 10) == "Bingo for ";
    });
    if (!title) {
        const Image now = program_screenshot(program);
        FAIL() << "no title screen in a client area of " << page_width * k << "x" << page_height * k << ": it is "
               << size_of(now) << " (" << screenshot_save(now, "wine-scale-title") << ")";
    }
    press_keys(program, {"space"});
    const auto card_page = wait_for_page(program, k, [&](const Image& page) { return image_read_card(page) == expected; });
    const Image shown = program_screenshot(program);
    ASSERT_TRUE(card_page) << "the card does not read back right (" << screenshot_save(shown, "wine-scale-card") << ")";
    EXPECT_EQ(size_of(shown), size_of(Image{page_width * k, page_height * k, {}}));
    if (shown.width == page_width * k && shown.height == page_height * k) {
        const auto mixed = first_mixed_block(shown, 0, 0, k);
        EXPECT_FALSE(mixed) << *mixed << " (" << screenshot_save(shown, "wine-scale-blocks") << ")";
    }
    EXPECT_EQ(program_close(program, wine_exit_timeout), 0);
}

// A list typed at the File prompt that is not in the program's folder.
TEST_P(WineBingoScale, AnErrorBoxOpensAndYesAnswersIt)
{
    const int k = GetParam().factor;
    RunningProgram program = bingo_exe_launch();
    const auto prompt = wait_for_page(program, k, [](const Image& page) {
        return image_read_text(page, 16, 24, 5) == "File?";
    });
    ASSERT_TRUE(prompt) << "no File prompt at " << k << " times";
    type_slowly(program, "lists/none.txt");
    press_keys(program, {"Return"});
    ASSERT_TRUE(wait_for_page(program, k, [](const Image& page) {
        return image_read_text(page, 17, 24, 5) == "Seed?";
    })) << "no Seed prompt";
    type_slowly(program, "3");
    press_keys(program, {"Return"});
    const WindowId box = window_find_by_name("^Unhandled Error #53$", screen_timeout);
    press_keys(box, {"Return"});
    EXPECT_TRUE(wait_for_page(program, k, [](const Image& page) {
        for (int row = 1; row <= 30; ++row) {
            if (image_read_row(page, row).find("Cannot open that file.") != std::string::npos) return true;
        }
        return false;
    })) << "no failure message after Yes (" << screenshot_save(program_screenshot(program), "wine-scale-box") << ")";
    EXPECT_EQ(program_close(program, wine_exit_timeout), 0);
}

const Scale scales[] = {{96, 1}, {144, 2}, {192, 2}};

INSTANTIATE_TEST_SUITE_P(Desktop, WineBingoScale, testing::ValuesIn(scales),
                         [](const testing::TestParamInfo<Scale>& info) { return std::to_string(info.param.dpi); });

// The page in a full-screen window: at `scale`, centred on the screen, black around.
struct FullScreenLayout {
    const char* name;
    int scale;
};

std::optional<std::string> layout_mismatch(const Image& screen, const FullScreenLayout& layout,
                                           const std::array<std::string, 25>& expected)
{
    if (screen.width != screen_width || screen.height != screen_height) return "the window is " + size_of(screen);
    const int k = layout.scale;
    const int left = (screen_width - page_width * k) / 2;
    const int top = (screen_height - page_height * k) / 2;
    if (image_read_card(page_of_blocks(screen, left, top, k)) != expected) {
        return "the card does not read back at its middle";
    }
    if (left > 0 && screen.at(left - 1, top + 10) != 0) return "left of the page is not black";
    if (top > 0 && screen.at(left + 10, top - 1) != 0) return "above the page is not black";
    return first_mixed_block(screen, left, top, k);
}

TEST(WineBingoScaleFullScreen, AltEnterShowsBothLayoutsAtWholeFactorsAndComesBack)
{
    set_wine_desktop_dpi(144);
    const DealtCard card = card_dealt_from(windows_sample_list("puzzle.txt"), 34);
    const auto expected = card_texts_as_shown(card, centre_cell);
    RunningProgram program = bingo_exe_launch({windows_list_argument("puzzle.txt"), "34"});
    ASSERT_TRUE(wait_for_page(program, 2, [](const Image& page) {
        return image_read_text(page, 1, 1, 10) == "Bingo for ";
    }));
    press_keys(program, {"space"});
    ASSERT_TRUE(wait_for_page(program, 2, [&](const Image& page) { return image_read_card(page) == expected; }));

    // 1920x1080: the whole screen holds the page 3 times, its 4:3 area (1440x1080) twice.
    const FullScreenLayout layouts[] = {{"whole-screen", 3}, {"four-three", 2}};
    for (const FullScreenLayout& layout : layouts) {
        press_keys(program, {"alt+Return"});
        const auto shown = wait_for_screen(program, [&](const Image& screen) {
            return !layout_mismatch(screen, layout, expected);
        });
        if (!shown) {
            const Image now = program_screenshot(program);
            ADD_FAILURE() << layout.name << ": " << *layout_mismatch(now, layout, expected) << " ("
                          << screenshot_save(now, std::string("wine-scale-") + layout.name) << ")";
        }
    }
    press_keys(program, {"alt+Return"});
    EXPECT_TRUE(wait_for_page(program, 2, [&](const Image& page) { return image_read_card(page) == expected; }))
        << "not back in a window of 1280x480: it is " << size_of(program_screenshot(program));
    EXPECT_EQ(program_close(program, wine_exit_timeout), 0);
    set_wine_desktop_dpi(96);
}

}  // namespace
