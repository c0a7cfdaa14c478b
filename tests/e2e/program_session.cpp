/*
 * Drives one program under test through its X window. A launch builds the environment, starts the
 * process and waits for the window; the RunningProgram it returns carries the process and the
 * window id that typing, screenshots and closing then use. Text is read from a new screenshot on
 * each call, so two calls may show different moments. A launch that finds no window kills the
 * child and puts its captured output into the exception.
 */
#include "program_session.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "screen_reader.h"

namespace {

// The window appears only after start-up has waited for the next second of
// the wall clock; a loaded machine adds more.
constexpr auto window_timeout = std::chrono::seconds(20);
constexpr auto screen_poll_interval = std::chrono::milliseconds(50);

// xdotool matches captions as extended regular expressions.
std::string exact_pattern(const std::string& text)
{
    // The caption "a.b" becomes "^a\.b$": the anchors rule out longer captions, and the backslash
    // stops the dot from matching any character.
    std::string pattern = "^";
    for (char c : text) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
        pattern += c;
    }
    return pattern + "$";
}

}  // namespace

SdlBuild sdl_build_under_test()
{
    const char* name = std::getenv("BINGO_E2E_SDL");
    if (name == nullptr || std::string_view(name) == "classic") return SdlBuild::classic;
    if (std::string_view(name) == "compat") return SdlBuild::compat;
    throw std::runtime_error("BINGO_E2E_SDL must be classic or compat, not " + std::string(name));
}

bool process_uses_sdl_build(const Process& process, SdlBuild build)
{
    // The compat library's path also contains "libSDL-1.2", so the classic test must rule out
    // sdl12-compat. Compat counts only once SDL2 itself is mapped too.
    const bool on_sdl2 = process_maps_file(process, "sdl12-compat/libSDL-1.2") &&
                         process_maps_file(process, "libSDL2-2.0");
    const bool classic = process_maps_file(process, "libSDL-1.2") && !process_maps_file(process, "sdl12-compat");
    return build == SdlBuild::compat ? on_sdl2 : classic;
}

Environment program_environment()
{
    Environment environment = environment_current();
    // operator[] adds an empty entry for a missing name, so an unset and an empty DISPLAY both
    // throw.
    if (environment["DISPLAY"].empty()) {
        throw std::runtime_error("DISPLAY is not set: run the end-to-end tests under their Xvfb wrapper");
    }
    environment["SDL_VIDEODRIVER"] = "x11";
    environment["SDL_AUDIODRIVER"] = "dummy";
    return environment;
}

RunningProgram program_launch(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& caption, const Environment& extra)
{
    Environment environment = program_environment();
    // Applied last, so extra can replace even the SDL drivers chosen by program_environment.
    for (const auto& [name, value] : extra) environment[name] = value;
    RunningProgram running{process_start(program, arguments, environment), 0};
    try {
        running.window = window_find_by_name(exact_pattern(caption), window_timeout);
    } catch (const std::runtime_error& error) {
        // Killed first, so the child adds nothing while its files are read. They are deleted with
        // running, so their text must go into the message here.
        process_kill(running.process);
        throw std::runtime_error(std::string(error.what()) + "\nprogram output: " + process_output(running.process) +
                                 "\nprogram errors: " + process_errors(running.process));
    }
    return running;
}

RunningProgram bingo_launch(const std::vector<std::string>& arguments, const Environment& extra)
{
    return program_launch(bingo_program, arguments, bingo_caption, extra);
}

RunningProgram key_probe_launch(const std::vector<std::string>& arguments)
{
    return program_launch(key_probe_program, arguments, key_probe_caption);
}

std::optional<int> program_close(RunningProgram& program, std::chrono::milliseconds timeout)
{
    // If the child does not exit in time, it stays alive until process_kill or the Process
    // destructor ends it.
    window_request_close(program.window);
    return process_wait(program.process, timeout);
}

void program_type_line(const RunningProgram& program, const std::string& text)
{
    window_type(program.window, text);
    window_send_keys(program.window, {"Return"});
}

Image program_screenshot(const RunningProgram& program) { return window_screenshot(program.window); }

std::string program_read_row(const RunningProgram& program, int row)
{
    return trim_right(image_read_row(program_screenshot(program), row));
}

std::array<std::string, 25> program_read_card(const RunningProgram& program)
{
    return image_read_card(program_screenshot(program));
}

std::optional<int> program_wait_for_text(const RunningProgram& program, const std::string& text,
                                         std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        const Image screen = program_screenshot(program);
        // Rows are 8 pixels high and numbered from 1, so a 240-pixel screen gives rows 1 to 30.
        // Text split across two rows is not found.
        for (int row = 1; row <= screen.height / 8; ++row) {
            if (image_read_row(screen, row).find(text) != std::string::npos) return row;
        }
        std::this_thread::sleep_for(screen_poll_interval);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}
