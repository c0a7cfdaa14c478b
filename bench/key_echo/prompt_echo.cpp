/*
 * Times the echo of typed letters and Backspaces at a text prompt. It first finds the cursor by
 * comparing whole-window pictures, then works out each key's cell by arithmetic from that one
 * position, so the cursor must move one cell per key. Each round waits for a change, pauses, times
 * the key and reports it; a missing cursor, change or echo throws.
 */
#include "prompt_echo.h"

#include <X11/keysym.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace {

using std::chrono::milliseconds;

// The program's font has cells 8 pixels wide.
constexpr int cell_width = 8;
// Twice the blink's period: no change in that time means no prompt.
constexpr auto blink_wait = std::chrono::seconds(2);
constexpr auto echo_give_up = std::chrono::seconds(2);

struct EntryCursor {
    int x = 0;
    int y = 0;
    int height = 0;
};

// The smallest area holding every pixel that differs, or nothing.
std::optional<WindowArea> changed_area(const RgbImage& before, const RgbImage& after)
{
    // The bounds start inside out, so the first differing pixel sets all four, and right stays -1
    // when none differs. Both images must have the same size.
    int left = after.width;
    int top = after.height;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            if (before.at(x, y) != after.at(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return std::nullopt;
    }
    return WindowArea{left, top, right - left + 1, bottom - top + 1};
}

EntryCursor find_entry_cursor(WatchedWindow& window)
{
    const auto deadline = EchoClock::now() + 2 * blink_wait;
    RgbImage before = window.read(window.whole());
    while (window.next_damage(deadline)) {
        RgbImage after = window.read(window.whole());
        const auto changed = changed_area(before, after);
        // A single column 6 to 16 rows high is taken as the cursor; after any other change the new
        // picture becomes the one to compare with.
        if (changed && changed->width == 1 && changed->height >= 6 && changed->height <= 16) {
            return {changed->x, changed->y, changed->height};
        }
        before = std::move(after);
    }
    throw std::runtime_error("no entry cursor blinks in the window: is the program at a prompt?");
}

bool cell_changed(const RgbImage& before, const RgbImage& now)
{
    return before.pixels != now.pixels;
}

}  // namespace

std::vector<EchoClock::duration> time_prompt_echoes(WatchedWindow& window, int letters, KeyPauses& pauses,
                                                    const EchoSeen& seen)
{
    const EntryCursor cursor = find_entry_cursor(window);
    std::vector<KeySym> keys;
    for (int letter = 0; letter < letters; ++letter) {
        // After z the letters start over: letter 26 is a again.
        keys.push_back(static_cast<KeySym>(XK_a + letter % 26));
    }
    keys.insert(keys.end(), static_cast<std::size_t>(letters), XK_BackSpace);

    int cursor_x = cursor.x;
    std::vector<EchoClock::duration> latencies;
    for (const KeySym key : keys) {
        // Older changes are dropped first, so the pause below runs from a change heard now.
        window.forget_damage();
        if (!window.next_damage(EchoClock::now() + blink_wait)) {
            throw std::runtime_error("the entry cursor stopped blinking");
        }
        std::this_thread::sleep_for(pauses.next(milliseconds(100), milliseconds(164)));
        const bool backspace = key == XK_BackSpace;
        const int cell_x = backspace ? cursor_x - cell_width : cursor_x;
        // With the cursor at x = 40, a letter is looked for in columns 41 to 47 and a Backspace in
        // columns 33 to 39.
        const EchoWatch watch{key, {cell_x + 1, cursor.y, cell_width - 1, cursor.height}, cell_changed};
        const auto latency = time_echo(window, watch, echo_give_up);
        if (!latency) {
            throw std::runtime_error(std::string("no echo of ") + XKeysymToString(key) + " within 2 s");
        }
        latencies.push_back(*latency);
        seen(XKeysymToString(key));
        cursor_x = backspace ? cell_x : cursor_x + cell_width;
    }
    return latencies;
}
