#include "x_display.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <thread>

#include "process.h"

namespace {

// Gaps between the keys of one xdotool call, so that the program's event
// pass (every other main-loop pass) sees them as separate presses.
const std::string key_delay_ms = "40";

WindowId window_search(const std::vector<std::string>& criteria, std::chrono::milliseconds timeout)
{
    std::vector<std::string> arguments{"search", "--sync", "--onlyvisible"};
    arguments.insert(arguments.end(), criteria.begin(), criteria.end());
    // --sync waits for as long as it takes; command_run ends the wait. A
    // window that goes away while xdotool looks at it (SDL on SDL2 makes and
    // drops one at start-up) fails the search with BadWindow: look again.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const CommandResult found = command_run("xdotool", arguments, std::max(left, std::chrono::milliseconds(1)));
        const std::string first_line = found.output.substr(0, found.output.find('\n'));
        if (found.exit_code == 0 && !first_line.empty()) return std::stoull(first_line);
        if (std::chrono::steady_clock::now() >= deadline) {
            throw std::runtime_error("xdotool search found no window: " + found.errors);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string id_text(WindowId window) { return std::to_string(window); }

}  // namespace

WindowId window_find_by_name(const std::string& pattern, std::chrono::milliseconds timeout)
{
    return window_search({"--name", pattern}, timeout);
}

WindowId window_find_by_class(const std::string& pattern, std::chrono::milliseconds timeout)
{
    return window_search({"--class", pattern}, timeout);
}

void window_focus(WindowId window) { command_output("xdotool", {"windowfocus", "--sync", id_text(window)}); }

void window_send_keys(WindowId window, const std::vector<std::string>& keys)
{
    window_focus(window);
    std::vector<std::string> arguments{"key", "--delay", key_delay_ms};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    command_output("xdotool", arguments);
}

void window_type(WindowId window, const std::string& text)
{
    window_focus(window);
    command_output("xdotool", {"type", "--delay", key_delay_ms, "--", text});
}

void key_hold(const std::string& key) { command_output("xdotool", {"keydown", key}); }

void key_release(const std::string& key) { command_output("xdotool", {"keyup", key}); }

Image window_screenshot(WindowId window)
{
    const std::string dump = command_output("xwd", {"-id", id_text(window), "-nobdrs", "-silent"});
    return xwd_parse(std::span(reinterpret_cast<const std::uint8_t*>(dump.data()), dump.size()));
}

Image root_screenshot()
{
    const std::string dump = command_output("xwd", {"-root", "-silent"});
    return xwd_parse(std::span(reinterpret_cast<const std::uint8_t*>(dump.data()), dump.size()));
}

std::string window_name(WindowId window)
{
    std::string name = command_output("xdotool", {"getwindowname", id_text(window)});
    if (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
}

void window_request_close(WindowId window) { command_output(BINGO_SEND_CLOSE, {id_text(window)}); }
