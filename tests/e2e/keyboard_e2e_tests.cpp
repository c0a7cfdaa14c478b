// Keys pressed on the X server as a user presses them, seen through the key
// probe: typed keys reach key_read with their key codes, and the key-state
// query sees a held arrow even while another window has the focus.

#include <gtest/gtest.h>

#include <chrono>

#include "program_session.h"

namespace {

using namespace std::chrono_literals;

constexpr auto line_timeout = 5s;

struct TypedKey {
    const char* xdotool_name;
    const char* key_code_hex;  // as the probe writes it
};

// One row per key, in the order they are typed.
const TypedKey typed_keys[] = {
    {"a", "61"},          // a letter
    {"z", "7A"},          // the last letter
    {"shift+a", "41"},    // Shift gives the capital
    {"ctrl+a", "01"},     // Ctrl+letter gives its control code on both SDL builds
    {"Return", "0D"},     // Enter
    {"Escape", "1B"},     // Escape
    {"space", "20"},      // Space
    {"BackSpace", "08"},  // Backspace
    {"Up", "00 48"},      // the arrows: NUL and their BIOS codes
    {"Down", "00 50"},
    {"Left", "00 4B"},
    {"Right", "00 4D"},
};

RunningProgram probe_launch(const std::vector<std::string>& arguments)
{
    RunningProgram probe = key_probe_launch(arguments);
    EXPECT_TRUE(process_uses_sdl_build(probe.process, sdl_build_under_test()));
    return probe;
}

bool key_state_line(const std::string& line) { return line.rfind("GetKeyState(38) = ", 0) == 0; }

bool key_state_down(const std::string& line)
{
    return key_state_line(line) && (std::stoul(line.substr(line.size() - 4), nullptr, 16) & 0x8000) != 0;
}

// Releases a held key even when an assertion leaves the test early, so the
// X server's keyboard is clean for the next test.
struct HeldKey {
    std::string name;
    explicit HeldKey(std::string key) : name(std::move(key)) { key_hold(name); }
    ~HeldKey() { key_release(name); }
};

TEST(Keyboard, TypedKeysReachKeyReadWithTheirCodes)
{
    RunningProgram probe = probe_launch({});
    std::size_t lines_seen = 0;
    for (const TypedKey& key : typed_keys) {
        window_send_keys(probe.window, {key.xdotool_name});
        const std::optional<std::string> line = process_next_line(probe.process, lines_seen, line_timeout);
        ASSERT_TRUE(line) << key.xdotool_name << " gave no key code";
        EXPECT_EQ(*line, key.key_code_hex) << "for " << key.xdotool_name;
        ++lines_seen;
    }
    EXPECT_EQ(program_close(probe), 0);
    EXPECT_EQ(process_output_lines(probe.process).size(), lines_seen) << process_output(probe.process);
}

TEST(Keyboard, KeyStateSeesAHeldArrowWhileAnotherWindowHasTheFocus)
{
    RunningProgram probe = probe_launch({"--key-state"});
    const auto first = process_find_line(probe.process, 0, key_state_line, line_timeout);
    ASSERT_TRUE(first) << "the probe reports no key state";
    EXPECT_FALSE(key_state_down(process_output_lines(probe.process)[*first]));

    Process other = process_start("xlogo", {"-geometry", "100x100+800+600"}, program_environment());
    const WindowId other_window = window_find_by_class("^XLogo$");
    window_focus(other_window);
    std::optional<std::size_t> down;
    {
        HeldKey up("Up");
        down = process_find_line(probe.process, *first + 1, key_state_down, line_timeout);
        ASSERT_TRUE(down) << "Up held, but the key state never showed it down:\n" << process_output(probe.process);
    }
    const auto released = [](const std::string& line) { return key_state_line(line) && !key_state_down(line); };
    EXPECT_TRUE(process_find_line(probe.process, *down + 1, released, line_timeout)) << "Up released, still down";

    // The probe's window never had the focus, so its key queue saw nothing.
    for (const std::string& line : process_output_lines(probe.process)) {
        EXPECT_TRUE(key_state_line(line)) << "a key code reached the unfocused window: " << line;
    }
    EXPECT_EQ(program_close(probe), 0);
}

}  // namespace
