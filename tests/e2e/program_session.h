#pragma once
// One run of a program under test in its window: started with the
// environment every test run uses, found by its caption, played through the
// keyboard, read back from screenshots and closed like a user would.

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "process.h"
#include "x_display.h"

// The built program, the key probe and the close helper (set by the build).
inline const std::string bingo_program = BINGO_PROGRAM;
inline const std::string key_probe_program = BINGO_KEY_PROBE;
inline const std::string bingo_caption = "Tavrick's BINGO!";
inline const std::string key_probe_caption = "bingo key probe";

// Which SDL 1.2 the test run is meant to load: the classic library, or the
// one on top of SDL2 (chosen with LD_LIBRARY_PATH). CTest names it in
// BINGO_E2E_SDL; a run without it counts as classic.
enum class SdlBuild { classic, compat };
SdlBuild sdl_build_under_test();
// True when the running process has loaded that build's SDL library.
bool process_uses_sdl_build(const Process& process, SdlBuild build);

// The test's own environment with SDL told to use X11 and a sound driver
// that needs no device. Throws when DISPLAY is not set, so no run is left to
// SDL's own choice of video driver.
Environment program_environment();

struct RunningProgram {
    Process process;
    WindowId window = 0;
};

// Starts the program, its environment amended by `extra`, and waits for its
// window with exactly this caption.
RunningProgram program_launch(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& caption, const Environment& extra = {});
// Starts the bingo program and waits for its window.
RunningProgram bingo_launch(const std::vector<std::string>& arguments = {}, const Environment& extra = {});
// Starts the key probe (see key_probe.cpp) and waits for its window.
RunningProgram key_probe_launch(const std::vector<std::string>& arguments = {});

// Asks the window to close and waits for the process: its exit code, or
// nothing if it is still running after `timeout`.
std::optional<int> program_close(RunningProgram& program,
                                 std::chrono::milliseconds timeout = std::chrono::seconds(5));

// Types a line at a prompt and ends it with Enter.
void program_type_line(const RunningProgram& program, const std::string& text);

Image program_screenshot(const RunningProgram& program);
// Text row `row` (from 1) of the window, trimmed on the right.
std::string program_read_row(const RunningProgram& program, int row);
// The texts of the 25 card cells, in cell order.
std::array<std::string, 25> program_read_card(const RunningProgram& program);

// Waits until a text row of the window contains `text`; returns that row's
// number, or nothing after `timeout`.
std::optional<int> program_wait_for_text(const RunningProgram& program, const std::string& text,
                                         std::chrono::milliseconds timeout = std::chrono::seconds(10));
