#pragma once
// The X display the tests drive, through the ordinary X tools: find a window
// by its caption (xdotool), give it the focus and send it keys (Xvfb has no
// window manager, so keys go wherever the focus is), screenshot it (xwd) and
// ask it to close as its close button would (our send_close helper).
// Every call throws std::runtime_error when its tool fails or hangs.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "xwd_image.h"

using WindowId = std::uint64_t;

// Waits for a mapped window whose caption matches the regular expression.
WindowId window_find_by_name(const std::string& pattern,
                             std::chrono::milliseconds timeout = std::chrono::seconds(15));
// Waits for a mapped window of the given WM_CLASS.
WindowId window_find_by_class(const std::string& pattern,
                              std::chrono::milliseconds timeout = std::chrono::seconds(15));

// Gives the window the input focus and waits until it has it.
void window_focus(WindowId window);
// Focuses the window, then presses and releases each key in turn, named as
// xdotool names them (for example "Up", "ctrl+a", "Return").
void window_send_keys(WindowId window, const std::vector<std::string>& keys);
// Focuses the window and types the text character by character.
void window_type(WindowId window, const std::string& text);

// Presses or releases a key wherever the focus is.
void key_hold(const std::string& key);
void key_release(const std::string& key);

// The window's content as it is on the screen now.
Image window_screenshot(WindowId window);
// The whole screen as it shows.
Image root_screenshot();
// The window's caption.
std::string window_name(WindowId window);

// Sends WM_DELETE_WINDOW, as a window manager does for the close button.
void window_request_close(WindowId window);
