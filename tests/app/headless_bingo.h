// A headless stand-in for the main thread: virtual time, one main-loop pass
// per sleep, scripted keys, dialog answers and held keys, captured frames.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/run_bingo.h"
#include "platform/runtime.h"
#include "tests/support/temp_files.h"  // scratch_dir and write_file for the files tests write

// A key text pushed into the key queue once the virtual clock reaches at_ms.
struct TimedKey {
    std::uint32_t at_ms;
    Text key;
};

struct ShownDialog {
    std::string body;
    std::string caption;
};

struct HeadlessBingo {
    Runtime rt;
    BingoApp app;
    // The tick counter; it starts above 0, since a frame mark of 0 means
    // that the frame limiter has not run yet.
    std::uint32_t now_ms = 1000;
    // A run still going at this virtual time is taken for a hang and stopped.
    std::uint32_t give_up_ms = 600'000;
    // More dialogs than this are taken for an endless run of errors: No.
    std::size_t most_dialogs = 40;
    std::deque<TimedKey> script;
    // When set, the window's close button is pressed at this virtual time.
    std::optional<std::uint32_t> close_at_ms;
    // Answers for the error dialogs in order; Yes once they run out.
    std::deque<DialogAnswer> answers;
    std::vector<ShownDialog> dialogs;
    // Virtual-key codes held down; may look at now_ms.
    std::function<bool(VirtualKey virtual_key)> held = [](VirtualKey) { return false; };
    std::uint64_t passes = 0;
    std::uint64_t frames = 0;
    std::optional<Screen> last_frame;
    // Called with each presented frame and the application's state as it is
    // then. A frame the application displays is shown when it next pauses,
    // in the next pass's frame limiter, so on the card the state is one pass
    // ahead of the frame.
    std::function<void(const Screen&, const BingoApp&)> on_frame;
    bool gave_up = false;

    // Local time of day at the time base (10:00:00 unless a test moves it).
    explicit HeadlessBingo(std::uint32_t day_ms_at_start = 36'000'000);
    HeadlessBingo(const HeadlessBingo&) = delete;
    HeadlessBingo& operator=(const HeadlessBingo&) = delete;

    // Plays one pass of the main loop after a sleep of `ms`.
    void main_loop_pass(std::uint32_t ms);
    void present();
    void present_offered();
    FrameCopy offered;
    std::uint64_t offers_taken = 0;
};

// Runs the whole application until it stops; false when it had to be
// stopped because it ran past give_up_ms.
bool run_whole(HeadlessBingo& bingo);
// Runs `step` as application code: the harness's page is a 640x240 page
// and a program end inside `step` comes back here.
bool run_step(HeadlessBingo& bingo, const std::function<void()>& step);
// Gives the harness a 640x240 page without running the application.
void open_page(HeadlessBingo& bingo);

// Key texts as key_read gives them.
Text extended_key(char scan_letter);
inline const Text key_left = extended_key('K');
inline const Text key_right = extended_key('M');
inline const Text key_up = extended_key('H');
inline const Text key_down = extended_key('P');
inline const Text key_enter = "\r";
inline const Text key_space = " ";
inline const Text key_escape = "\x1b";

// Appends a key per character of `typed` from `start_ms`, `gap_ms` apart,
// and returns the time after the last one.
std::uint32_t type_text(HeadlessBingo& bingo, std::uint32_t start_ms, const std::string& typed,
                        std::uint32_t gap_ms = 30);

// The characters shown in text row `row` from `column`, read back through the
// font (a cell that matches no glyph reads as '?'); ink is any colour but 0.
std::string text_at(const Screen& page, int row, int column, int length);
// A whole text row with its trailing blanks removed.
std::string row_text(const Screen& page, int row);
