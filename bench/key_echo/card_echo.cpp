/*
 * Times arrow keys by watching single-pixel-wide strips of the window where the cursor frame's
 * sides are drawn. For each key it waits until both sides show on the expected cell, pauses, then
 * hands the key, the strip about to be vacated and a test for blackness to time_echo. The tracked
 * column must match the screen, so it changes only after an echo is seen, and a missing frame or
 * echo ends the run with an exception.
 */
#include "card_echo.h"

#include <X11/keysym.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace {

using std::chrono::milliseconds;

constexpr int centre_row = 2;
constexpr int centre_column = 2;
// A glide of one column takes 16 frames, about 0.27 s.
constexpr auto rest_wait = std::chrono::seconds(3);
constexpr auto echo_give_up = std::chrono::seconds(2);

// The outer box's edge at x, over the cell row's height; of it, the pixels
// that only the frame draws: rows 1 to 5 and 14 to 18 (rows 6 to 13 are the
// cell's text row).
WindowArea frame_edge(int x, int row)
{
    // Row 2 gives y 114 to 133, one pixel wide.
    return {x, 34 + 40 * row, 1, 20};
}
constexpr int edge_samples[] = {1, 2, 3, 4, 5, 14, 15, 16, 17, 18};

int left_edge_x(int column)
{
    return 2 + 128 * column;
}
int right_edge_x(int column)
{
    return 124 + 128 * column;
}

// All ten samples must be lit here and all ten black in edge_gone, so a half-changed edge counts
// as neither.
bool edge_drawn(const RgbImage& edge)
{
    return std::all_of(std::begin(edge_samples), std::end(edge_samples),
                       [&edge](int y) { return edge.at(0, y) != 0; });
}

bool edge_gone(const RgbImage&, const RgbImage& edge)
{
    return std::none_of(std::begin(edge_samples), std::end(edge_samples),
                        [&edge](int y) { return edge.at(0, y) != 0; });
}

// The deadline is set once for the whole wait, so steady redraws cannot extend it. The window is
// read only after damage is reported.
void wait_for_rest(WatchedWindow& window, int column)
{
    const auto deadline = EchoClock::now() + rest_wait;
    while (window.next_damage(deadline)) {
        if (edge_drawn(window.read(frame_edge(left_edge_x(column), centre_row))) &&
            edge_drawn(window.read(frame_edge(right_edge_x(column), centre_row)))) {
            return;
        }
    }
    throw std::runtime_error("the cursor frame is not seen resting on cell " +
                             std::to_string(5 * centre_row + column + 1) + ": is the program on its card?");
}

}  // namespace

std::vector<EchoClock::duration> time_card_echoes(WatchedWindow& window, int keys, KeyPauses& pauses,
                                                  const EchoSeen& seen)
{
    int column = centre_column;
    std::vector<EchoClock::duration> latencies;
    for (int sent = 0; sent < keys; ++sent) {
        wait_for_rest(window, column);
        std::this_thread::sleep_for(pauses.next(milliseconds(100), milliseconds(200)));
        const bool right = sent % 2 == 0;
        // Right from column 2 watches x 258; Left from column 3 then watches x 508.
        const int edge_x = right ? left_edge_x(column) : right_edge_x(column);
        const KeySym key = right ? XK_Right : XK_Left;
        const EchoWatch watch{key, frame_edge(edge_x, centre_row), edge_gone};
        const auto latency = time_echo(window, watch, echo_give_up);
        if (!latency) {
            throw std::runtime_error(std::string("the cursor frame did not move on ") +
                                     XKeysymToString(watch.key) + " within 2 s");
        }
        latencies.push_back(*latency);
        seen(XKeysymToString(watch.key));
        // The next wait looks for the frame on this new cell, so no key is sent in mid-glide.
        column += right ? 1 : -1;
    }
    return latencies;
}
