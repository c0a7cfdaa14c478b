// bingo.exe under Wine with its global keys switched on at the title screen: keys held while
// another Wine window has the focus move the card's cursor and mark its cells. (Under Wine the
// key state is Wine's own, which sees keys only while one of its windows has the focus.)

#include <gtest/gtest.h>

#include "bingo_play.h"
#include "card_view.h"
#include "dealt_card.h"
#include "screen_reader.h"
#include "wine_bingo.h"

namespace {

using namespace std::chrono_literals;

const std::string status_on = "Global keys ON               Press <SPACE> to start!";
constexpr int unmarked_colour = 29;

// Releases a held key even when an assertion leaves the test early, so the
// X server's keyboard is clean for the next test.
struct HeldKey {
    std::string name;
    explicit HeldKey(std::string key) : name(std::move(key)) { key_hold(name); }
    ~HeldKey() { key_release(name); }
};

// The cell one move away on the card, which wraps at its edges: the arrows
// across the rows run on into the next or previous row, and the first cell
// follows the last; up and down stay in their column.
using Step = int (*)(int cell);
int cell_below(int cell) { return cell > 20 ? cell - 20 : cell + 5; }
int cell_above(int cell) { return cell <= 5 ? cell + 20 : cell - 5; }
int cell_after(int cell) { return cell % 25 + 1; }
int cell_before(int cell) { return cell == 1 ? 25 : cell - 1; }

struct HeldMove {
    const char* key;
    Step step;
};

struct HeldMark {
    const char* key;
    int first;  // the mark's colour numbers
    int last;
};

const HeldMove moves[] = {
    {"Down", cell_below},
    {"Right", cell_after},
    {"Up", cell_above},
    {"Left", cell_before},
};

// Keypad 3 is the Space mark, the keypad's decimal point the Enter mark,
// whose colours take in the unmarked one.
const HeldMark marks[] = {
    {"KP_3", 65, 76},
    {"KP_Decimal", 20, 31},
};

TEST(WineBingoGlobalKeys, HeldKeysActWhileAnotherWineWindowHasTheFocus)
{
    const DealtCard card = card_dealt_from(windows_sample_list("platformer.txt"), 321);
    RunningProgram program = bingo_exe_launch({windows_list_argument("platformer.txt"), "321"});
    wait_for_title_screen(program);
    press_keys(program, {"Return"});
    EXPECT_TRUE(wait_for_screen(program, [](const Image& screen) {
        return trim_right(image_read_row(screen, 30)) == status_on;
    })) << "row 30 shows \"" << program_read_row(program, 30) << "\"";
    start_play(program);

    window_focus(parked_notepad().window);
    int cell = 13;
    for (const HeldMove& move : moves) {
        SCOPED_TRACE(move.key);
        const std::string described = description_line(program_screenshot(program));
        {
            // The description follows the selection at once; the frame takes
            // some passes to slide there, by when a key still held has moved
            // the selection on. A held key acts every 10 passes.
            HeldKey held(move.key);
            const auto moved = wait_for_screen(
                program, [&](const Image& screen) { return description_line(screen) != described; });
            ASSERT_TRUE(moved) << "held while Notepad had the focus, but the selection stayed on cell " << cell;
        }
        const auto rested = wait_for_screen(program, [](const Image& screen) { return frame_cell(screen).has_value(); });
        ASSERT_TRUE(rested) << "the frame never came to rest";
        const int now = *frame_cell(*rested);
        const int one_move = move.step(cell);
        EXPECT_TRUE(now == one_move || now == move.step(one_move)) << "from cell " << cell << " to " << now;
        EXPECT_EQ(description_line(*rested), card.cells[now - 1].description);
        cell = now;
    }
    const int readable = static_cast<int>(card_texts_as_shown(card, cell)[cell - 1].size());
    for (const HeldMark& mark : marks) {
        SCOPED_TRACE(mark.key);
        HeldKey held(mark.key);
        const auto marked = wait_for_screen(program, [&](const Image& screen) {
            const auto ink = cell_ink(screen, cell, readable);
            const auto colour = ink.size() == 1 ? palette_index_in(*ink.begin(), mark.first, mark.last) : std::nullopt;
            return colour && *colour != unmarked_colour;
        });
        EXPECT_TRUE(marked) << "cell " << cell << " never showed the mark's colours";
    }
    EXPECT_EQ(program_close(program, wine_exit_timeout), 0);
}

}  // namespace
