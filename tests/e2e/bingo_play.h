#pragma once
// The steps of a game of bingo as a user plays it in the program's window:
// answering the two prompts, waiting for the title screen and the card, and
// watching the screen until it shows what a step should lead to.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "program_session.h"

// Long enough for a machine busy with other builds; a run that needs it
// is slow, not wrong.
inline constexpr std::chrono::milliseconds screen_timeout{10'000};

// Takes screenshots until `shows` holds for one; returns it, or nothing
// after `timeout`.
std::optional<Image> wait_for_screen(const RunningProgram& program, const std::function<bool(const Image&)>& shows,
                                     std::chrono::milliseconds timeout = screen_timeout);
// The same for any window, a message box for one.
std::optional<Image> wait_for_screen(WindowId window, const std::function<bool(const Image&)>& shows,
                                     std::chrono::milliseconds timeout = screen_timeout);

// Focuses the window and presses each key as a hand does: down, held for a
// moment, up. (A tap shorter than the program's event pass, as `xdotool key`
// sends it, meets a fault of SDL 1.2 on SDL2: see the quick-tap test.)
void press_keys(WindowId window, const std::vector<std::string>& keys);
void press_keys(const RunningProgram& program, const std::vector<std::string>& keys);

// Types into the focused window with a gap between keys that both SDL builds
// take as separate presses, even for a letter typed twice in a row.
void type_slowly(const RunningProgram& program, const std::string& text);
// Types into the focused window with `delay_ms` between keys, as fast as a
// script or a keyboard macro may send them.
void type_with_delay(const RunningProgram& program, const std::string& text, int delay_ms);

// Waits for the prompt `label` (for example "File") on its row, types the
// answer (code page 437 bytes, those from 128 up as Alt codes), waits until
// the row shows it and presses Enter. Throws std::runtime_error when the
// prompt or the typed answer does not appear.
void answer_prompt(const RunningProgram& program, int row, const std::string& label, const std::string& answer);
// The "File" prompt (row 16), then the "Seed" prompt (row 17).
void answer_prompts(const RunningProgram& program, const std::string& list, const std::string& seed);

// The intro's growing box: a grey box (colours 17..30; it starts at 16,
// which is black) centred on x 320 across row y 80, which every size of it
// covers.
bool shows_intro_box(const Image& screen);

// Waits for the title screen: row 1 begins with "Bingo for ". Throws when
// it does not come.
Image wait_for_title_screen(const RunningProgram& program);
// Presses Space on the title screen and waits until the card shows with the
// cursor frame resting on the centre cell. Throws when it does not come.
Image start_play(const RunningProgram& program);
// The usual way into a game: answers both prompts, waits for the title
// screen and starts play; returns the card as start_play does. Throws when
// a step does not come.
Image open_card(const RunningProgram& program, const std::string& list, const std::string& seed);
// Waits until the one cursor frame on the card rests on `cell`.
std::optional<Image> wait_for_frame_at(const RunningProgram& program, int cell,
                                       std::chrono::milliseconds timeout = screen_timeout);

// True while a mapped window's caption matches the regular expression.
bool window_exists(const std::string& pattern);

// Writes the screenshot as a PNG named `name` plus the SDL build under test
// (when the run names one) into the tests' output folder, and returns its path.
std::string screenshot_save(const Image& screen, const std::string& name);
