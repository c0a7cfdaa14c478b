#include "bingo_play.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "alt_code_typing.h"
#include "card_view.h"
#include "screen_reader.h"

namespace {

using namespace std::chrono_literals;

// Classic SDL 1.2 takes a release followed at once by a press of the same
// key for its own key repeat and drops the second press; 60 ms apart, both
// builds see every key.
const std::string typing_delay_ms = "60";
constexpr int prompt_column = 24;
constexpr auto poll_interval = 40ms;
// A brisk key press lasts about this long; the program's event pass comes
// every 32 ms.
constexpr auto key_hold_time = 60ms;
constexpr auto between_keys = 40ms;

std::string sdl_build_name() { return sdl_build_under_test() == SdlBuild::compat ? "compat" : "classic"; }

// Under a heavy load the X server now and then turns a new client away; a
// tool that could not connect is run again rather than failing the test.
void xdotool(const std::vector<std::string>& arguments)
{
    for (int attempt = 1;; ++attempt) {
        const CommandResult result = command_run("xdotool", arguments);
        if (result.exit_code == 0) return;
        if (attempt == 3 || result.errors.find("Can't open display") == std::string::npos) {
            throw std::runtime_error("xdotool failed with code " + std::to_string(result.exit_code) + ": " +
                                     result.errors);
        }
        std::this_thread::sleep_for(50ms);
    }
}

// A screenshot, taken again when the first try could not reach the server.
std::optional<Image> try_screenshot(WindowId window)
{
    try {
        return window_screenshot(window);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

bool row_shows_at(const Image& screen, int row, int column, const std::string& text)
{
    return image_read_text(screen, row, column, static_cast<int>(text.size())) == text;
}

// The prompt with nothing typed after it yet, but perhaps the blinking text
// cursor: it is asked now, not left on the page from before.
bool prompt_waiting(const Image& screen, int row, const std::string& prompt)
{
    const std::string shown = image_read_text(screen, row, prompt_column, 40);
    return shown.rfind(prompt, 0) == 0 && trim_right(shown.substr(prompt.size())).size() <= 1;
}

}  // namespace

std::optional<Image> wait_for_screen(const RunningProgram& program, const std::function<bool(const Image&)>& shows,
                                     std::chrono::milliseconds timeout)
{
    return wait_for_screen(program.window, shows, timeout);
}

std::optional<Image> wait_for_screen(WindowId window, const std::function<bool(const Image&)>& shows,
                                     std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::optional<Image> screen = try_screenshot(window);
        if (screen && shows(*screen)) return screen;
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(poll_interval);
    }
}

void press_keys(const RunningProgram& program, const std::vector<std::string>& keys)
{
    press_keys(program.window, keys);
}

void press_keys(WindowId window, const std::vector<std::string>& keys)
{
    xdotool({"windowfocus", "--sync", std::to_string(window)});
    for (const std::string& key : keys) {
        xdotool({"keydown", key});
        std::this_thread::sleep_for(key_hold_time);
        xdotool({"keyup", key});
        std::this_thread::sleep_for(between_keys);
    }
}

void type_slowly(const RunningProgram& program, const std::string& text)
{
    xdotool({"windowfocus", "--sync", std::to_string(program.window)});
    xdotool({"type", "--delay", typing_delay_ms, "--", text});
}

void type_with_delay(const RunningProgram& program, const std::string& text, int delay_ms)
{
    xdotool({"windowfocus", "--sync", std::to_string(program.window)});
    xdotool({"type", "--delay", std::to_string(delay_ms), "--", text});
}

void answer_prompt(const RunningProgram& program, int row, const std::string& label, const std::string& answer)
{
    const std::string prompt = label + "? ";
    const auto asked =
        wait_for_screen(program, [&](const Image& screen) { return prompt_waiting(screen, row, prompt); });
    if (!asked) throw std::runtime_error("no \"" + prompt + "\" prompt on row " + std::to_string(row));
    type_code_page_437(program.window, answer);
    const auto typed = wait_for_screen(
        program, [&](const Image& screen) { return row_shows_at(screen, row, prompt_column, prompt + answer); });
    if (!typed) {
        throw std::runtime_error("typed \"" + answer + "\" but row " + std::to_string(row) + " shows \"" +
                                 program_read_row(program, row) + "\"");
    }
    press_keys(program, {"Return"});
}

void answer_prompts(const RunningProgram& program, const std::string& list, const std::string& seed)
{
    answer_prompt(program, 16, "File", list);
    answer_prompt(program, 17, "Seed", seed);
}

bool shows_intro_box(const Image& screen)
{
    if (screen.width != 640 || screen.height != 240) return false;
    constexpr int y = 80;
    const std::uint32_t box = screen.at(320, y);
    if (!palette_index_in(box, 17, 30)) return false;
    int left = 320, right = 320;
    while (left > 0 && screen.at(left - 1, y) == box) --left;
    while (right < 639 && screen.at(right + 1, y) == box) ++right;
    const bool black_around = screen.at(left - 1, y) == 0 && screen.at(right + 1, y) == 0;
    return black_around && left + right == 640 && screen.at(0, 0) == 0 && screen.at(639, 239) == 0;
}

Image wait_for_title_screen(const RunningProgram& program)
{
    const auto title =
        wait_for_screen(program, [](const Image& screen) { return row_shows_at(screen, 1, 1, "Bingo for "); });
    if (!title) throw std::runtime_error("no title screen; row 1 shows \"" + program_read_row(program, 1) + "\"");
    return *title;
}

Image start_play(const RunningProgram& program)
{
    press_keys(program, {"space"});
    // The pass in which the frame arrives still shows black where the frame
    // stood a pass before, across the grid line left of cell 13; the next
    // pass redraws the grid there, and the card is as it stays.
    const std::optional<Image> card = wait_for_screen(program, [](const Image& screen) {
        return frame_cell(screen) == 13 && grid_whole_left_of(screen, 13);
    });
    if (!card) {
        throw std::runtime_error("Space on the title screen brought no card with its frame on cell 13: " +
                                 frame_report(program_screenshot(program), 13));
    }
    return *card;
}

Image open_card(const RunningProgram& program, const std::string& list, const std::string& seed)
{
    answer_prompts(program, list, seed);
    wait_for_title_screen(program);
    return start_play(program);
}

std::optional<Image> wait_for_frame_at(const RunningProgram& program, int cell, std::chrono::milliseconds timeout)
{
    return wait_for_screen(program, [cell](const Image& screen) { return frame_cell(screen) == cell; }, timeout);
}

bool window_exists(const std::string& pattern)
{
    return command_run("xdotool", {"search", "--onlyvisible", "--name", pattern}).exit_code == 0;
}

std::string screenshot_save(const Image& screen, const std::string& name)
{
    const std::filesystem::path folder = BINGO_E2E_OUTPUT_DIR;
    std::filesystem::create_directories(folder);
    // Runs on both SDL builds name theirs; the runs under Wine name none.
    const bool build_named = std::getenv("BINGO_E2E_SDL") != nullptr;
    const std::filesystem::path stem = folder / (build_named ? name + "-" + sdl_build_name() : name);
    const std::string raw = stem.string() + ".ppm";
    {
        std::ofstream out(raw, std::ios::binary);
        out << "P6\n" << screen.width << ' ' << screen.height << "\n255\n";
        for (std::uint32_t pixel : screen.pixels) {
            const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8),
                                 static_cast<char>(pixel)};
            out.write(rgb, 3);
        }
        if (!out) throw std::runtime_error("cannot write " + raw);
    }
    const std::string png = stem.string() + ".png";
    command_output("convert", {raw, png});
    std::filesystem::remove(raw);
    return png;
}
