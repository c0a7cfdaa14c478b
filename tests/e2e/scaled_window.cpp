/*
 * Compares window sizes as "WxH" text, and polls until a screenshot yields the wanted page or
 * xprop's output names the wanted window state.
 */
#include "scaled_window.h"

#include <thread>

#include "process.h"
#include "scaled_page.h"

std::string size_of(const Image& image)
{
    return std::to_string(image.width) + "x" + std::to_string(image.height);
}

std::string scaled_size(int scale)
{
    return std::to_string(scaled_page_width * scale) + "x" + std::to_string(scaled_page_height * scale);
}

std::optional<Image> wait_for_scaled_page(const RunningProgram& program, int scale,
                                          const std::function<bool(const Image& page)>& shows)
{
    // A page that fails `shows` is left here too, so the result of the wait decides whether it is
    // returned.
    std::optional<Image> page;
    const auto screen = wait_for_screen(program, [&](const Image& shot) {
        // Must come before the page is read: at scale 2 the blocks reach across 1280x480 pixels.
        if (size_of(shot) != scaled_size(scale)) return false;
        page = page_of_blocks(shot, 0, 0, scale);
        return shows(*page);
    });
    return screen ? page : std::nullopt;
}

std::string net_wm_state(WindowId window)
{
    return command_run("xprop", {"-id", std::to_string(window), "_NET_WM_STATE"}).output;
}

bool shown_above(WindowId window, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The state is asked at least once, even with a timeout of zero.
    do {
        if (net_wm_state(window).find("_NET_WM_STATE_ABOVE") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}
